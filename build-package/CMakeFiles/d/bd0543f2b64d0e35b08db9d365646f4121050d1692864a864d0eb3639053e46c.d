orvane/printing/orvane_printing_autogen/timestamp: \
  /work/main/orvane/printing/CMakeLists.txt \
  /work/main/orvane/printing/pagefurniture.cpp \
  /work/main/orvane/printing/pagefurniture.h \
  /work/main/orvane/printing/printtext.cpp \
  /work/main/orvane/printing/printview.cpp \
  /usr/bin/cmake
