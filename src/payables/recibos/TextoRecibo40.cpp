/*
 * Builds the 40-column text receipt piece by piece as plain string lines and hands the finished
 * list to the counter printer. The builders keep no state, so a caller joins their lines in the
 * order they should appear on paper. Stored items come from the IteRecibo table through
 * `itensRecibo40` and become text in `linhasItensRecibo40`. The user line draws on the login state
 * and the employee registry. The cut command is an ordinary line of the list, so the caller has to
 * append it last.
 */
#include "payables/recibos/TextoRecibo40.h"

#include "domain/pessoas/NEGFuncionario.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"

#include <QFile>

using zv::Currency;

namespace zv::pagar {

QString centro40(const QString& texto) { return Centraliza(40, texto); }

QString linhaNumeroRecibo40(const QString& numero, const QString& data)
{
    return QStringLiteral("RECIBO      n:  ") + numero + QString::fromUtf8("      Emissão: ") + data;
}

QString extensoRecibo40(Currency valor)
{
    // The sign and the decimals count towards the limit: 999999999.99 fills the 12 characters
    // exactly, while 1000000000.00 has 13 and gives no words.
    const QString texto = valor.formata(2, false);
    if (texto.size() > 12)
        return {};
    return ValorPorExtenso(texto.rightJustified(12, QLatin1Char(' ')));
}

QStringList linhasItensRecibo40(const QList<ItemRecibo40>& itens)
{
    // The blanks in the title follow the padding below: columns start at offsets 0, 12, 23 and 36.
    // A field longer than its width pushes the rest of its line to the right.
    QStringList l{QStringLiteral("LANCAMENTO  EMISSAO    DOCUMENTO    VALOR")};
    for (const ItemRecibo40& i : itens)
        l << CompletaDireita(i.lancamento, 12) + CompletaDireita(i.emissao.toString(QStringLiteral("dd/MM/yyyy")), 11)
                 + CompletaDireita(i.documento, 13) + i.valor.formata();
    return l;
}

QList<ItemRecibo40> itensRecibo40(const QSqlDatabase& db, int nrRecibo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento, dsDocumento, vlPagamento, dtEmissao_Doc FROM IteRecibo"
                                          " WHERE nrRecibo = :N_RECIBO ORDER BY dsLancamento NULLS FIRST, dsDocumento NULLS FIRST"));
    q.executa({{"N_RECIBO", nrRecibo}});
    QList<ItemRecibo40> itens;
    // The query returns the value before the date, but ItemRecibo40 takes the date first, hence
    // index 3 ahead of index 2.
    while (q.proxima())
        itens.append({texto(q.valor(0)), texto(q.valor(1)), q.valor(3).toDate(), Currency::deVariant(q.valor(2))});
    return itens;
}

QStringList linhasAssinaturaRecibo40(bool brancoAntesTraco)
{
    QStringList l{centro40(QString(36, QLatin1Char('-'))), QStringLiteral("                RESPONSAVEL")};
    if (brancoAntesTraco)
        l << QStringLiteral(" ");
    l << QString(41, QLatin1Char('-'));
    return l;
}

QString linhaUsuarioRecibo40(const QString& cdUsuario, const QString& nomeUsuario)
{
    // The cut covers the label too: "Usuario: " takes 9 of the 15 characters and leaves 6 for the
    // code, so 1234567 prints as 123456. The name is added after the cut and keeps its full
    // length.
    return centro40((QStringLiteral("Usuario: ") + cdUsuario).left(15) + QStringLiteral("-") + nomeUsuario);
}

QString linhaUsuarioAtualRecibo40()
{
    const QString usuario = EstadoLogin().cdUsuario;
    // With no employee found the name is empty, and the line ends at the dash.
    const auto funcionario = TNEGFuncionario::getFuncionario(usuario.toInt());
    return linhaUsuarioRecibo40(usuario, funcionario ? funcionario->nome() : QString());
}

QString corteRecibo40() { return QString(QChar(27)) + QStringLiteral("m"); }

void imprimeLinhasRecibo40(const QStringList& linhas)
{
    if (!QFile::exists(zv::pastas::arquivo(QStringLiteral("Texto.txt"))))
        mensagens().mostra(Mensagens::Tipo::Aviso,
                           QString::fromUtf8("Arquivo necessário para impressão Texto.txt não encontrado. Após criar o "
                                             "arquivo, click no botão OK"),
                           QString::fromUtf8("Atenção"));
    ImprimeTextoBalcao(linhas);
}

} // namespace zv::pagar
