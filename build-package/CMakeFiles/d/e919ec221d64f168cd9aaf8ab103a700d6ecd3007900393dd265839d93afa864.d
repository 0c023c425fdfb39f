orvane/orvane_autogen/timestamp: \
  /work/main/orvane/CMakeLists.txt \
  /work/main/orvane/main.cpp \
  /usr/bin/cmake
