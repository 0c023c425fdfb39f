vantry/vantry_autogen/timestamp: \
  /work/main/vantry/CMakeLists.txt \
  /work/main/vantry/main.cpp \
  /usr/bin/cmake
