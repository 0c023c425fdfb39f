resources/rendericon_autogen/timestamp: \
  /work/main/resources/CMakeLists.txt \
  /work/main/resources/desktop/org.quorvel.Orvane.metainfo.xml \
  /work/main/resources/desktop/org.quorvel.Vantry.metainfo.xml \
  /work/main/resources/help/contact.html \
  /work/main/resources/help/faq.html \
  /work/main/resources/help/index.html \
  /work/main/resources/help/orvane.css \
  /work/main/resources/help/support.html \
  /work/main/resources/help/whatsnew.html \
  /work/main/resources/orvane.qrc \
  /work/main/resources/tools/rendericon.cpp \
  /work/main/resources/vantry.qrc \
  /usr/bin/cmake
