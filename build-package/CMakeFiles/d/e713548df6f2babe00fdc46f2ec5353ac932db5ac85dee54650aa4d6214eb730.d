orvane/settings/orvane_settings_autogen/timestamp: \
  /work/main/orvane/settings/CMakeLists.txt \
  /work/main/orvane/settings/settingsstore.cpp \
  /work/main/orvane/settings/settingsstore.h \
  /usr/bin/cmake
