common/icmp/icmp_autogen/timestamp: \
  /work/main/common/icmp/CMakeLists.txt \
  /work/main/common/icmp/icmp.cpp \
  /usr/bin/cmake
