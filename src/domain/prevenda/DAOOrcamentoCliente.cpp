// Customer quotes: save, rewrite, delete and the in-use mark.
#include "domain/prevenda/DAOOrcamentoCliente.h"

#include "domain/comum/Dominio.h"
#include "frame/data/Contadores.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Holds UTF-8 bytes (the ç), so it has to go through fromUtf8 before it is logged.
const char* const kEventoOrcamento = "Inclus/Alter Orçamento Zivavideze";

// A quote of this screen: the conditions every write and read repeats.
#define ZV_E_ORCAMENTO_CLIENTE " dsFlag = 'C' AND dsImpresso = 'O' "

// Stores the lines numbered from 1 in list order, which is the order le reads them back in. It
// runs inside the caller's transaction and expects no lines stored under the number yet, so altera
// deletes the old ones first.
void gravaLinhas(const QSqlDatabase& db, const TOrcamentoCliente& o)
{
    Consulta q(db, QStringLiteral("INSERT INTO IteOrcamento (cdIteLcto, nrOrcamento, cdProduto, nrQtd, vlPreco, "
                                  "vlDesconto, dsSituacao) VALUES (:item, :nr, :produto, :qtd, :preco, :bruto, '')"));
    int item = 0;
    std::vector<QVariantList> produtos;
    for (const TOrcamentoCliente::Linha& l : o.linhas) {
        // The price is bound twice: vlDesconto holds the gross unit price, and here gross equals
        // net. A line at 10.00 therefore shows no discount of its own; the percentage of the whole
        // quote stays in the header's nrDesconto.
        q.executa({{"item", ++item}, {"nr", o.numero}, {"produto", l.cdProduto}, {"qtd", l.qtd},
                   {"preco", l.preco}, {"bruto", l.preco}});
        produtos.push_back({l.cdProduto});
    }
    // A product another station deleted after it was chosen refuses the quote.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteOrcamento"), {QStringLiteral("cdProduto")}, produtos,
                                          TDAOOrcamentoCliente::nome(o.numero));
}

void registraEventoOrcamento(int numero, int cdUsuario)
{
    TNEGLoja::SalvaLogEventos(QString::fromUtf8(kEventoOrcamento), QString::number(numero), QString(), {},
                              cdUsuario, QStringLiteral("16"));
}

} // namespace

// Header, note, lines and event are written in that order and count only once the last step
// commits. The number is put into the caller's object before the commit, so after an exception it
// may hold a number with no stored quote behind it.
void TDAOOrcamentoCliente::insere(TOrcamentoCliente& o, int cdUsuario)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    o.numero = int(zv::contadores::proximoSequencial(db, QStringLiteral("nrPedidos")));
    // A null key is replaced before binding because Qt binds a null QString as SQL NULL. The mark
    // starts as 'N', so the new quote can be reserved at once.
    zv::db::executa(db,
                    // hrHora: the moment the quote is written (dtEmissao holds the delivery forecast),
                    // what its reprint shows as issued, as a pre-sale's.
                    QStringLiteral("INSERT INTO Orcamento (nrOrcamento, cdPessoa, dtEmissao, hrHora, nrDesconto, dsImpresso, "
                                   "cdCliente, dsFlag, dsChave, dsFormatacao, vlValor, dsEmUso) VALUES (:nr, :pessoa, "
                                   ":data, zv_agora(), :desconto, 'O', :cliente, 'C', :chave, '0', :valor, 'N')"),
                    {{"nr", o.numero},
                     {"pessoa", o.cdResponsavel},
                     {"data", o.previsao},
                     {"desconto", o.desconto},
                     {"cliente", o.cdCliente},
                     {"chave", o.chave.isNull() ? QString(QLatin1String("")) : o.chave},
                     {"valor", o.valorLiquido.paraVariant()}});
    // The customer and the responsible employee chosen may have been deleted meanwhile.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Orcamento"),
                                          {{QStringLiteral("cdPessoa"), o.cdResponsavel}, {QStringLiteral("cdCliente"), o.cdCliente}},
                                          nome(o.numero));
    // The note row is written even when there is no observation, so a later change normally finds
    // one to update.
    zv::db::executa(db, QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nr, :memo)"),
                    {{"nr", o.numero}, {"memo", o.observacao}});
    gravaLinhas(db, o);
    registraEventoOrcamento(o.numero, cdUsuario);
    t.confirma();
}

namespace {

// What a change from a loaded copy compares: the header, the note and the lines as stored.
bool mesmoOrcamento(const TOrcamentoCliente& a, const TOrcamentoCliente& b)
{
    // Keys are compared trimmed, so padding spaces do not count as a change, while the note must
    // match exactly. The in-use mark is not compared here; altera checks it separately. The line
    // counts are compared before the loop below, which indexes both lists with one counter.
    if (a.cdResponsavel != b.cdResponsavel || a.cdCliente != b.cdCliente || a.previsao != b.previsao
        || !zv::db::valoresIguais(a.desconto, b.desconto) || a.chave.trimmed() != b.chave.trimmed()
        || a.valorLiquido != b.valorLiquido || a.observacao != b.observacao || a.linhas.size() != b.linhas.size())
        return false;
    // Lines are matched by position: products 5, 8 against 8, 5 count as a different quote even
    // with equal quantities and prices.
    for (int i = 0; i < a.linhas.size(); ++i) {
        const auto &x = a.linhas[i], &y = b.linhas[i];
        if (x.cdProduto != y.cdProduto || !zv::db::valoresIguais(x.qtd, y.qtd) || !zv::db::valoresIguais(x.preco, y.preco))
            return false;
    }
    return true;
}

} // namespace

QString TDAOOrcamentoCliente::nome(int numero) { return QStringLiteral("o orçamento %1").arg(numero); }

// Works in two stages: with a loaded copy it first proves the stored quote is still the one the
// screen read, then it rewrites header, note and lines. Without a copy, the conditions in the
// header's UPDATE are the one check made. A refusal throws before the commit.
void TDAOOrcamentoCliente::altera(const TOrcamentoCliente& o, int cdUsuario, const std::optional<TOrcamentoCliente>& lido)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    if (lido) {
        // The quote's lock, then the quote as stored against the copy the screen loaded.
        if (!zv::db::leLinhaTravada(db, QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), o.numero}}, {}))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nome(o.numero));
        // Still there but no longer a quote (sold at the cash register): refused as any rewrite of it.
        const std::optional<TOrcamentoCliente> atual = le(o.numero);
        // The row was found under the lock just above, so an empty answer from le means it has
        // stopped being a quote, not that it was deleted. That is why the error differs from the
        // one for a deleted row.
        if (!atual)
            throw zv::Erro(QStringLiteral("Orçamento não encontrado"));
        // Equal contents are not enough: once the mark is gone, the screen no longer holds the
        // quote.
        if (!atual->emUso || !mesmoOrcamento(*atual, *lido))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, nome(o.numero));
    }
    // Customer and responsible employee keep their stored values; the net total follows the lines.
    const int n = zv::db::executa(db,
                                  QStringLiteral("UPDATE Orcamento SET dsChave = :chave, dtEmissao = :data, "
                                                 "nrDesconto = :desconto, vlValor = :valor, dsEmUso = 'N' "
                                                 "WHERE nrOrcamento = :nr AND" ZV_E_ORCAMENTO_CLIENTE),
                                  {{"chave", o.chave.isNull() ? QString(QLatin1String("")) : o.chave},
                                   {"data", o.previsao},
                                   {"desconto", o.desconto},
                                   {"valor", o.valorLiquido.paraVariant()},
                                   {"nr", o.numero}});
    // The UPDATE repeats the quote conditions, so the count is 0 for an unknown number and for one
    // that is no longer a quote. Stopping here matters because the note and line statements below
    // go by number alone.
    if (n != 1)
        throw zv::Erro(QStringLiteral("Orçamento não encontrado"));
    // A quote stored without a note row gets one, so the observation is never lost.
    if (zv::db::executa(db, QStringLiteral("UPDATE MemoOrcamento SET dsMemo = :memo WHERE nrOrcamento = :nr"),
                        {{"memo", o.observacao}, {"nr", o.numero}}) == 0)
        zv::db::executa(db, QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nr, :memo)"),
                        {{"nr", o.numero}, {"memo", o.observacao}});
    // The lines are replaced whole rather than matched one by one. A quote going from three lines
    // to two ends with items 1 and 2 and no leftover third row.
    zv::db::executa(db, QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nr"), {{"nr", o.numero}});
    gravaLinhas(db, o);
    registraEventoOrcamento(o.numero, cdUsuario);
    // The commit makes the rewrite and the release of the mark, set to 'N' in the UPDATE, visible
    // together.
    t.confirma();
}

// The header goes first because it alone carries the conditions that tell a quote from a pre-sale.
// Lines and note are deleted by number, so they may be touched only after that count came back as
// 1.
void TDAOOrcamentoCliente::exclui(int numero)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    if (zv::db::executa(db, QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento = :nr AND" ZV_E_ORCAMENTO_CLIENTE),
                        {{"nr", numero}}) != 1)
        throw zv::Erro(QStringLiteral("Orçamento não encontrado"));
    zv::db::executa(db, QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nr"), {{"nr", numero}});
    zv::db::executa(db, QStringLiteral("DELETE FROM MemoOrcamento WHERE nrOrcamento = :nr"), {{"nr", numero}});
    t.confirma();
}

// The UPDATE counts one row just for the caller that turns the mark from free to 'S'; a null mark
// counts as free.
TDAOOrcamentoCliente::Reserva TDAOOrcamentoCliente::reserva(int numero)
{
    const QSqlDatabase db = conexao();
    if (zv::db::executa(db,
                        QStringLiteral("UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = :nr AND"
                                       ZV_E_ORCAMENTO_CLIENTE "AND COALESCE(dsEmUso, 'N') <> 'S'"),
                        {{"nr", numero}}) == 1)
        return Reserva::Reservado;
    // Reached when nothing was marked. This read changes nothing and serves to tell a quote
    // already held from a number that is not a quote.
    const bool existe = zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :nr AND"
                                                           ZV_E_ORCAMENTO_CLIENTE),
                                        {{"nr", numero}}).toInt() > 0;
    return existe ? Reserva::EmUso : Reserva::NaoEncontrado;
}

// The row count is ignored, so releasing a quote that was sold or deleted meanwhile changes
// nothing and is not reported. The holder is not checked either: call it only for a mark obtained
// through reserva.
void TDAOOrcamentoCliente::libera(int numero)
{
    zv::db::executa(conexao(), QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N' WHERE nrOrcamento = :nr AND"
                                              ZV_E_ORCAMENTO_CLIENTE),
                    {{"nr", numero}});
}

// Reads header, lines and note with three statements and opens no transaction itself. When altera
// calls it, the lock on the header is already held, so the copy it compares is the current one.
std::optional<TOrcamentoCliente> TDAOOrcamentoCliente::le(int numero)
{
    const QSqlDatabase db = conexao();
    Consulta c(db, QStringLiteral("SELECT cdPessoa, cdCliente, dtEmissao, nrDesconto, dsChave, vlValor, dsEmUso "
                                  "FROM Orcamento WHERE nrOrcamento = :nr AND" ZV_E_ORCAMENTO_CLIENTE));
    c.executa({{"nr", numero}});
    if (!c.proxima())
        return std::nullopt;
    TOrcamentoCliente o;
    o.numero = numero;
    o.cdResponsavel = c.valor(0).toInt();
    o.cdCliente = c.valor(1).toInt();
    o.previsao = c.valor(2).toDate();
    o.desconto = c.valor(3).toDouble();
    o.chave = c.valor(4).toString();
    o.valorLiquido = zv::Currency::deVariant(c.valor(5));
    o.emUso = c.valor(6).toString() == QLatin1String("S");
    // The gross price in vlDesconto is not read back, since gravaLinhas stores it equal to
    // vlPreco.
    Consulta i(db, QStringLiteral("SELECT cdProduto, nrQtd, vlPreco FROM IteOrcamento WHERE nrOrcamento = :nr "
                                  "ORDER BY cdIteLcto"));
    i.executa({{"nr", numero}});
    while (i.proxima())
        o.linhas.append({i.valor(0).toInt(), i.valor(1).toDouble(), i.valor(2).toDouble()});
    o.observacao = zv::db::escalar(db, QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = :nr"),
                                   {{"nr", numero}}).toString();
    return o;
}

// When several quotes share a key the highest number wins: of 12 and 30 the answer is 30.
std::optional<int> TDAOOrcamentoCliente::numeroPorChave(const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return std::nullopt;
    const QVariant v = zv::db::escalar(conexao(),
                                       QStringLiteral("SELECT MAX(nrOrcamento) FROM Orcamento WHERE dsChave = :chave "
                                                      "AND dsFlag = 'C' AND dsImpresso <> 'S'"),
                                       {{"chave", chave}});
    // MAX over no rows still gives one row holding NULL. Without this test toInt would turn it
    // into quote number 0.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Counts the rows with dsImpresso 'N'; a customer quote carries 'O', so it does not make its own
// key look taken.
bool TDAOOrcamentoCliente::chaveEmPrevendaAberta(const QString& chave)
{
    if (chave.trimmed().isEmpty())
        return false;
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE dsChave = :chave "
                                                     "AND dsImpresso = 'N'"),
                           {{"chave", chave}}).toInt() > 0;
}

#undef ZV_E_ORCAMENTO_CLIENTE
