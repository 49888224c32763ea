/*
 * Answers permission questions by scanning the vector kept in the login state. The mode letter
 * becomes a column number, the rows are searched for the tag, and two public functions wrap that
 * one search with different row limits and reactions to a refusal.
 */
#include "frame/session/Permissoes.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/Mensagens.h"

namespace {

// Column of the vector for a mode: 0 for the tag test, 1..6 for the flags; -1 for an unknown mode.
int colunaDoModo(const QString& modo)
{
    static const QString modos = QStringLiteral("NAEVIB");
    if (modo == QLatin1String("0"))
        return 0;
    if (modo.size() != 1)
        return -1;
    // The position gives the column: "E" is at index 2, so column 3, dsExcluir; a lower-case "e"
    // is not found and gives -1.
    const int i = modos.indexOf(modo[0]);
    return i < 0 ? -1 : i + 1;
}

QString responde(const QString& tag, const QString& modo, int linhas)
{
    const int coluna = colunaDoModo(modo);
    if (coluna < 0)
        return QStringLiteral("N");
    const auto& vetor = EstadoLogin().Permissoes;
    QString resposta;
    for (int i = 0; i < linhas; ++i) {
        const auto& linha = vetor[i];
        if (linha[0] == tag && (coluna == 0 || linha[coluna] == QLatin1String("X")))
            resposta = QStringLiteral("S");
    }
    return resposta == QLatin1String("S") ? resposta : QStringLiteral("N");
}

} // namespace

QString VerificaPermissao(const QString& tag, const QString& modo, bool mostraMensagem)
{
    const QString r = responde(tag, modo, TEstadoLogin::LinhasPermissao);
    static const QStringList silenciosas = {QStringLiteral("121"), QStringLiteral("626"), QStringLiteral("851")};
    if (r == QLatin1String("N") && mostraMensagem && !silenciosas.contains(tag))
        zv::mensagens().informa(QStringLiteral("Acesso Negado!"));
    return r;
}

void TemPermissao(const QString& tag, const QString& modo, bool& concedido)
{
    // Rows with index 800 to 899 are not searched here, and concedido is overwritten whatever it
    // held.
    concedido = responde(tag, modo, 800) == QLatin1String("S");
}
