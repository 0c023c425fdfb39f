common/settingsfile/common_settingsfile_autogen/timestamp: \
  /work/main/common/settingsfile/CMakeLists.txt \
  /work/main/common/settingsfile/safesettingsfile.cpp \
  /work/main/common/settingsfile/safesettingsfile.h \
  /usr/bin/cmake
