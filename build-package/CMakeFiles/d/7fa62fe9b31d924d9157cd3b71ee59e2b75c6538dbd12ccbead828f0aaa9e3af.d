common/net/common_net_autogen/timestamp: \
  /work/main/common/net/CMakeLists.txt \
  /work/main/common/net/ipaddress.cpp \
  /work/main/common/net/ipaddress.h \
  /work/main/common/net/resolver.cpp \
  /work/main/common/net/resolver.h \
  /work/main/common/net/socketerrors.cpp \
  /work/main/common/net/socketerrors.h \
  /work/main/common/net/socketlayer.cpp \
  /work/main/common/net/socketlayer.h \
  /usr/bin/cmake
