common/icmp/icmp_binding_autogen/timestamp: \
  /work/main/common/icmp/CMakeLists.txt \
  /work/main/common/icmp/icmpbinding.cpp \
  /work/main/common/icmp/icmpbinding.h \
  /usr/bin/cmake
