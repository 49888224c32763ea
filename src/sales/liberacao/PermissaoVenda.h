#pragma once
#include <QString>

namespace zv::vendas {

// Whether the user with that person code holds the tag: one of his permission rows for the tag has
// a non-blank dsVisualizar. "S" or "N". Asked before any supervisor dialog exists, so the sale
// screen knows whether the operator needs one.
QString possui_Permissao(const QString& tag, const QString& cdPessoa);

// The sale's discount tags: up to the configured maximum, and above it.
inline const QString TagDescontoDentro = QStringLiteral("613");
inline const QString TagLiberacaoVenda = QStringLiteral("614");
inline const QString TagDescontoAcima = QStringLiteral("615");
inline const QString TagTransferencia = QStringLiteral("852");

} // namespace zv::vendas
