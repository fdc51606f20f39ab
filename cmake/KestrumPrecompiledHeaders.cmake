# kestrum_precompile_qt(target)
# Precompiles the Qt headers that nearly every file of a larger target includes. Each target
# builds its own header once, so only targets of many files gain: a test of one file would pay
# for the header and save nothing.
function(kestrum_precompile_qt target)
  if(NOT KESTRUM_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers <QByteArray> <QDateTime> <QList> <QObject> <QString> <QStringList> <QVariant>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if("Qt6::Widgets" IN_LIST links)
    list(APPEND headers <QWidget> <QLineEdit> <QPushButton> <QComboBox>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
