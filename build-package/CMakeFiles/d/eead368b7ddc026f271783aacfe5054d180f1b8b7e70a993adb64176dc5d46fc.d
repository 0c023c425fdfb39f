common/timestamps/common_timestamps_autogen/timestamp: \
  /work/main/common/timestamps/CMakeLists.txt \
  /work/main/common/timestamps/timestamps.cpp \
  /work/main/common/timestamps/timestamps.h \
  /usr/bin/cmake
