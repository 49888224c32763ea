#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

namespace zv::cadprodutos {


} // namespace zv::cadprodutos
