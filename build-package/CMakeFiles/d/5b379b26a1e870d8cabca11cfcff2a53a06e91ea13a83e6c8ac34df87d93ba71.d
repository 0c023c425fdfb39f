common/icmp/echo_check_autogen/timestamp: \
  /work/main/common/icmp/CMakeLists.txt \
  /work/main/common/icmp/echocheck.cpp \
  /work/main/common/icmp/echocheck.h \
  /usr/bin/cmake
