/*
 * Tries each version in turn, then the bare name, stopping at the first that loads; a failure is
 * kept as text, not thrown.
 */
#include "platform/core/BibliotecaOpcional.h"

namespace zv {

BibliotecaOpcional::BibliotecaOpcional(const QString& nome, const QStringList& versoes, const QString& descricao)
    : m_descricao(descricao)
{
    for (const QString& versao : versoes + QStringList{QString()}) {
        m_lib.setFileNameAndVersion(nome, versao);
        if (m_lib.load())
            return;
    }
    m_erro = QStringLiteral("Não foi possível carregar a biblioteca de %1: %2").arg(descricao, m_lib.errorString());
}

} // namespace zv
