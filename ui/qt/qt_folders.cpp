/*
 * Adapts the drive and folder controls to Qt: a combo box listing the roots of mounted volumes,
 * and a tree view over a file-system model that shows folders only. Paths cross as the file
 * system's bytes, converted both ways through QFile's name encoding. QtDirList::setPath roots the
 * tree at the volume holding the folder and makes that folder current, and the tree's
 * current-index signal keeps path_ in step when the user picks another folder.
 */
#include "ui/qt/qt_folders.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStorageInfo>
#include <QTreeView>
#include <algorithm>

namespace ui::qt {

QString fromFileSystem(const std::string& bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toFileSystem(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string volumeOf(const std::string& path) {
    const QStorageInfo info(fromFileSystem(path));
    // When no volume can be found for the path, "/" stands in, so callers always get a root.
    if (!info.isValid()) return "/";
    return toFileSystem(info.rootPath());
}

QtDriveList::QtDriveList(QComboBox* combo) : combo_(combo) {
    reload();
    QObject::connect(combo_, &QComboBox::currentIndexChanged, [this](int) {
        if (onChange) onChange();
    });
}

void QtDriveList::reload() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) {
            roots.append(volume.rootPath());
        }
    }
    // "/" is always an item, even when no mounted volume reports it, so the fallback root from
    // volumeOf can be found by setDrive.
    if (!roots.contains(QStringLiteral("/"))) roots.append(QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    // Blocking signals keeps clear and addItems from firing currentIndexChanged, so a reload never
    // runs onChange.
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    combo_->addItems(roots);
}

std::vector<std::string> QtDriveList::drives() const {
    std::vector<std::string> out;
    for (int i = 0; i < combo_->count(); ++i) out.push_back(toFileSystem(combo_->itemText(i)));
    return out;
}

std::string QtDriveList::drive() const {
    return toFileSystem(combo_->currentText());
}

bool QtDriveList::setDrive(const std::string& drive) {
    // An exact, case-sensitive match; a drive that is not listed returns false and leaves the
    // current item as it was.
    const int index =
        combo_->findText(fromFileSystem(drive), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    combo_->setCurrentIndex(index);
    return true;
}

QtDirList::QtDirList(QTreeView* view) : view_(view), model_(new QFileSystemModel(view)) {
    // Folders only, without the "." and ".." entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    view_->setModel(model_);
    // Only column 0, the name, stays visible.
    for (int column = 1; column < model_->columnCount(); ++column) view_->hideColumn(column);
    view_->setHeaderHidden(true);
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged,
                     [this](const QModelIndex& current) {
                         // A cleared current index is invalid and leaves path_ as it was.
                         if (current.isValid()) path_ = toFileSystem(model_->filePath(current));
                     });
}

bool QtDirList::setPath(const std::string& path) {
    // Bytes that are no UTF-8 cannot be named through the toolkit, so they are not taken at all
    // rather than turned into some other folder.
    if (toFileSystem(fromFileSystem(path)) != path) return false;
    const QFileInfo info(fromFileSystem(path));
    if (!info.isDir() || !info.isReadable()) return false;  // an empty path is no folder either
    // For example "/home/a/../b/" becomes "/home/b".
    QString clean = QDir::cleanPath(info.absoluteFilePath());
    const std::string volume = volumeOf(toFileSystem(clean));
    // Rooting the tree at the folder's volume keeps other volumes out of the view.
    view_->setRootIndex(model_->index(fromFileSystem(volume)));
    path_ = toFileSystem(clean);
    const QModelIndex index = model_->index(clean);
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    view_->expand(index);
    // Set again after the current change, whose handler may have written the model's own path for
    // the index, so path_ ends as the cleaned path.
    path_ = toFileSystem(clean);
    return true;
}

}  // namespace ui::qt
