# The JDK that javac on the PATH belongs to, so that jni.h, libjvm and javac agree even when
# several JDKs are installed.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(KORVALO_JAVAC javac REQUIRED)
    file(REAL_PATH "${KORVALO_JAVAC}" korvalo_javac_path)
    cmake_path(GET korvalo_javac_path PARENT_PATH korvalo_java_bin)
    cmake_path(GET korvalo_java_bin PARENT_PATH JAVA_HOME)
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED COMPONENTS JVM)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -Xlint:all -Werror)
