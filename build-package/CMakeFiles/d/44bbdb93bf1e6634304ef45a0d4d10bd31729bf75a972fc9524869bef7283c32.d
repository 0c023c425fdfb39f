orvane/model/orvane_model_autogen/timestamp: \
  /work/main/orvane/model/CMakeLists.txt \
  /work/main/orvane/model/optiontable.cpp \
  /work/main/orvane/model/optiontable.h \
  /work/main/orvane/model/tooloptions.cpp \
  /work/main/orvane/model/tooloptions.h \
  /usr/bin/cmake
