# The layers of the program, lowest first: the one place their order is written. A file
# includes headers of its own layer and of the layers before it only; layers joined by "|"
# stand side by side and never include each other. A folder inside another one (engine/container,
# ui/qt/screenshots) is a layer of its own. Tests in tests/<layer>/ belong to that layer.
set(ZEL_LAYERS
    runtime
    hashing
    engine/container
    settings
    ui/core
    engine
    email
    ui/dialogs
    "ui/tty|ui/qt"
    "app|selfdecrypt"
    ui/qt/screenshots)

# Layers that may include Qt headers (the Qt host and the programs above it).
set(ZEL_QT_LAYERS ui/qt app ui/qt/screenshots)
