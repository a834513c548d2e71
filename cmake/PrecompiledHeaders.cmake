# Precompiled headers: the Qt and standard headers that nearly every file includes are compiled once
# and reused, instead of being parsed again for each of several hundred files.
#
# Three headers are made, each by one target, and every other target reuses the one of its kind
# (GCC takes a precompiled header only where the compile options and the macros it reads are the
# same, which holds within a kind):
#   core    - Qt Core and Sql: the libraries that decide, the console tools, the benchmarks without a window;
#   widgets - the same and Qt Widgets: the windows' libraries, the program, the other benchmarks;
#   tests   - the same and Qt Test: the test support and every test program.
# The libraries that decide never see a widget header this way either: they reuse the core header.

set(QUORVANDE_PCH_CORE
  <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile>
  <QHash> <QList> <QLocale> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QSettings>
  <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord> <QString> <QStringList> <QTextStream>
  <QTime> <QTimer> <QVariant>)
set(QUORVANDE_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDateEdit> <QDialog> <QGroupBox>
  <QHeaderView> <QKeyEvent> <QLabel> <QLayout> <QLineEdit> <QMainWindow> <QMenu> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QTableWidget> <QTextEdit> <QTimeEdit> <QTreeWidget> <QWidget>)
set(QUORVANDE_PCH_TESTS <QtTest> <QSignalSpy>)

# True in OUT when TARGET links Qt Widgets, directly or through the libraries it links.
function(quorvande_links_widgets target out)
  set(seen "")
  set(todo ${target})
  set(found FALSE)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "Qt6::Widgets")
      set(found TRUE)
      break()
    endif()
    get_target_property(type ${t} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(l ${links})
      if(l MATCHES "^\\$<")
        continue()
      endif()
      list(APPEND todo ${l})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)

function(quorvande_precompile_headers)
  target_precompile_headers(platform_db PRIVATE ${QUORVANDE_PCH_CORE})
  target_precompile_headers(platform_ui_qt PRIVATE ${QUORVANDE_PCH_CORE} ${QUORVANDE_PCH_WIDGETS})
  if(TARGET testsupport)
    target_precompile_headers(testsupport PRIVATE ${QUORVANDE_PCH_CORE} ${QUORVANDE_PCH_WIDGETS} ${QUORVANDE_PCH_TESTS})
  endif()
  quorvande_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    # sourcepaths is one generated file of three functions: the header would cost more than it saves.
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR t MATCHES "^(platform_db|platform_ui_qt|testsupport|sourcepaths)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    if(dir MATCHES "^${CMAKE_SOURCE_DIR}/tests" AND TARGET testsupport)
      target_precompile_headers(${t} REUSE_FROM testsupport)
    else()
      quorvande_links_widgets(${t} widgets)
      if(widgets)
        target_precompile_headers(${t} REUSE_FROM platform_ui_qt)
      else()
        target_precompile_headers(${t} REUSE_FROM platform_db)
      endif()
    endif()
  endforeach()
endfunction()
