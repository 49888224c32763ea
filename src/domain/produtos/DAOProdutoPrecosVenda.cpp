// Sale-price writes of the pricing screens: the bulk rise, the promotion row and the re-marking.
// Each runs in the caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "domain/produtos/TravaProdutos.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/LinhaXml.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::db::Transacao;

namespace {

// The field label goes along with the value for exigeNumero to use. The methods below that take
// prices call this before executing any SQL, so a refused value leaves nothing half written.
void exigePreco(double valor, const QString& campo) { zv::exigeNumero(valor, campo); }

} // namespace

// Writes only the prices present in the request. With remarcacao, a retail price of 12.90 goes to
// vlPrecoNovo alone and vlPreco stays in force until GravaPrecoRemarcado; without it, both columns
// receive 12.90. Wholesale follows the same rule.
void TDAOProduto::GravaAumentoPreco(Transacao& t, const TAumentoPreco& a, bool remarcacao, const QDate& data)
{
    // The two lists grow in step: each assignment added to the SET text has its value appended
    // under the same name, otherwise a placeholder would be left unbound.
    QStringList sets;
    QList<std::pair<QString, QVariant>> valores;
    if (a.varejo) {
        exigePreco(*a.varejo, QStringLiteral("Preço de varejo"));
        sets << QStringLiteral("vlPrecoNovo = :vlPrecoNovo");
        valores.append({QStringLiteral("vlPrecoNovo"), *a.varejo});
        if (!remarcacao) {
            sets << QStringLiteral("vlPreco = :vlPreco");
            valores.append({QStringLiteral("vlPreco"), *a.varejo});
        }
    }
    if (a.atacado) {
        exigePreco(*a.atacado, QStringLiteral("Preço de atacado"));
        sets << QStringLiteral("vlAtacadoNovo = :vlAtacadoNovo");
        valores.append({QStringLiteral("vlAtacadoNovo"), *a.atacado});
        if (!remarcacao) {
            sets << QStringLiteral("vlAtacado = :vlAtacado");
            valores.append({QStringLiteral("vlAtacado"), *a.atacado});
        }
    }
    // The purchase price has a single column here, so it is written at once even when remarcacao
    // is set.
    if (a.compra) {
        exigePreco(*a.compra, QStringLiteral("Preço de compra"));
        sets << QStringLiteral("vlCompra = :vlCompra");
        valores.append({QStringLiteral("vlCompra"), *a.compra});
    }
    // With no price given, dtAlteracao is left untouched too. Going on would also produce invalid
    // SQL, since the SET list would begin with a comma.
    if (sets.isEmpty())
        return;
    // Only fixed column fragments are joined into the text; the values are bound below. For retail
    // alone without remarcacao, the list is vlPrecoNovo, vlPreco and then dtAlteracao.
    Consulta q(t.db(), QStringLiteral("UPDATE Produto SET %1, dtAlteracao = :DtAlteracao WHERE cdProduto = :cdProduto")
                           .arg(sets.join(QStringLiteral(", "))));
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.param(QStringLiteral("DtAlteracao"), data);
    q.param(QStringLiteral("cdProduto"), a.cdProduto);
    q.executa();
}

// Updates the product's existing promotion row and does not create one. The row is left at 'N'
// even if a promotion was running, which is the state AtivaPromocao looks for.
void TDAOProduto::AgendaPromocao(Transacao& t, int cdProduto, double varejo, double atacado, const QDate& inicio,
                                 const QDate& fim, const QDate& alteracao)
{
    exigePreco(varejo, QStringLiteral("Promoção de varejo"));
    exigePreco(atacado, QStringLiteral("Promoção de atacado"));
    zv::db::executa(t.db(),
                    QStringLiteral("UPDATE ItePromocao SET vlPreco = :VLPRECO, dtInicio = :DTINICIAL, dtFim = :DTFINAL, "
                                   "dsPromocao = 'N', vlAtacado = :VLPRECOAT WHERE cdProduto = :CDPRODUTO"),
                    {{"VLPRECO", varejo}, {"DTINICIAL", inicio}, {"DTFINAL", fim}, {"VLPRECOAT", atacado},
                     {"CDPRODUTO", cdProduto}});
    // An invalid date means the product itself is not touched. A valid one does more than stamp
    // the change: it also makes an inactive product active again.
    if (alteracao.isValid())
        zv::db::executa(t.db(),
                        QStringLiteral("UPDATE Produto SET dtAlteracao = :DTALTERACAO, dsAtivo = 'S' WHERE cdProduto = :CDPRODUTO"),
                        {{"DTALTERACAO", alteracao}, {"CDPRODUTO", cdProduto}});
}

// The scheduled start is replaced by the given day, while the end date and prices stay as
// AgendaPromocao left them. True means the row really went from 'N' to 'S', so a repeated call
// returns false.
bool TDAOProduto::AtivaPromocao(Transacao& t, int cdProduto, const QDate& hoje)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', dtInicio = :HOJE "
                                          "WHERE cdProduto = :CDPRODUTO AND dsPromocao = 'N'"),
                           {{"HOJE", hoje}, {"CDPRODUTO", cdProduto}}) > 0;
}

// Clears dates and prices along with the flag, so a later promotion has to be scheduled again with
// AgendaPromocao. It returns false when the row is missing, already at 'N' or has no positive
// vlPreco.
bool TDAOProduto::DesativaPromocao(Transacao& t, int cdProduto)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', dtInicio = NULL, dtFim = NULL, "
                                          "vlPreco = 0, vlAtacado = 0 "
                                          "WHERE cdProduto = :CDPRODUTO AND dsPromocao <> 'N' AND vlPreco > 0"),
                           {{"CDPRODUTO", cdProduto}}) > 0;
}

QString TDAOProduto::PromocaoXml(const QSqlDatabase& db, int cdProduto)
{
    // One list serves both the SELECT and the XML conversion, which keeps the columns read and the
    // columns written out the same.
    static const QStringList colunas = {
        QStringLiteral("cdProduto"),       QStringLiteral("vlPreco"),      QStringLiteral("dtInicio"),
        QStringLiteral("dtFim"),           QStringLiteral("dsPromocao"),   QStringLiteral("vlAtacado"),
        QStringLiteral("dtInicioAtacado"), QStringLiteral("dtFimAtacado"), QStringLiteral("dsPromocaoAtacado")};
    Consulta q(db, QStringLiteral("SELECT %1 FROM ItePromocao WHERE cdProduto = :CDPRODUTO").arg(colunas.join(QStringLiteral(", "))));
    q.executa({{"CDPRODUTO", cdProduto}});
    // A product without a promotion row yields an empty string rather than an XML row with empty
    // fields.
    if (!q.proxima())
        return {};
    return zv::db::linhaXml(q.registro(), colunas);
}

// Settles one side, retail or wholesale, and leaves the other untouched. The price in force and
// the new price receive the same value, so no difference remains between them, and the given cost
// is recorded as that side's previous final cost.
void TDAOProduto::GravaPrecoRemarcado(Transacao& t, int cdProduto, bool atacado, double preco, double custoFinalAntes)
{
    exigePreco(preco, atacado ? QStringLiteral("Preço de atacado") : QStringLiteral("Preço de varejo"));
    exigePreco(custoFinalAntes, QStringLiteral("Custo final"));
    const QString sql = atacado ? QStringLiteral("UPDATE Produto SET vlAtacado = :preco, vlAtacadoNovo = :preco2, "
                                                 "nrCustoFinal_a_antes = :custo WHERE cdProduto = :cdproduto")
                                : QStringLiteral("UPDATE Produto SET vlPreco = :preco, vlPrecoNovo = :preco2, "
                                                 "nrCustoFinal_v_antes = :custo WHERE cdProduto = :cdproduto");
    // Both statements use the same placeholder names, so this one parameter list fits whichever
    // was chosen.
    zv::db::executa(t.db(), sql, {{"preco", preco}, {"preco2", preco}, {"custo", custoFinalAntes}, {"cdproduto", cdProduto}});
}

// Writes only the prices in force. vlPrecoNovo and vlAtacadoNovo are not touched, so a price
// waiting to be re-marked survives.
void TDAOProduto::RestauraPrecosEmVigor(Transacao& t, int cdProduto, double varejo, double atacado)
{
    exigePreco(varejo, QStringLiteral("Preço de varejo"));
    exigePreco(atacado, QStringLiteral("Preço de atacado"));
    zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET vlPreco = :varejo, vlAtacado = :atacado WHERE cdProduto = :cdproduto"),
                    {{"varejo", varejo}, {"atacado", atacado}, {"cdproduto", cdProduto}});
}
