// The writer of supplier quotations.
#include "domain/compras/DAOCotacao.h"

#include "frame/data/LogEventos.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <vector>
#include <QSet>

namespace {

// Logs under the quotation's number with the database server's clock, not the station's. The day
// goes in as a date at midnight and the time as a separate text.
void registraEventoCotacao(const QSqlDatabase& db, const QString& evento, int nrCotacao, int cdUsuario)
{
    const QString hora = zv::db::Relogio::horaServidor(db);
    const QDate data = zv::db::Relogio::agoraServidor(db).date();
    LogEventos::grava(db, evento, QDateTime(data, QTime(0, 0)), hora, QString::number(nrCotacao), QString(), zv::Currency(),
                      cdUsuario, QString::fromLatin1(zv::cotacao::OpcaoEvento), QString(), 100);
}

// Prices and items go before the header, so no step leaves rows whose quotation is gone. The three
// deletes belong together, which is why exclui calls this inside its transaction.
void removeLinhas(const QSqlDatabase& db, int nrCotacao)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM PrecoCotacao WHERE nrCotacao = :COTACAO"), {{"COTACAO", nrCotacao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM IteCotacao WHERE nrCotacao = :COTACAO"), {{"COTACAO", nrCotacao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Cotacao WHERE nrCotacao = :COTACAO"), {{"COTACAO", nrCotacao}});
}

} // namespace

// Stops at the first broken rule by raising zv::Erro and writes nothing, so salva can call it
// before opening its transaction.
void TDAOCotacao::verificaValores(const TCotacao& c)
{
    if (c.produtos.isEmpty())
        throw zv::Erro(QStringLiteral("Não existe nenhum item nesta cotação!"));
    // Checked before the loop because each supplier's letter comes from its position: a 25th one,
    // at index 24, would get an empty letter.
    if (c.fornecedores.size() > zv::cotacao::MaxFornecedores)
        throw zv::Erro(QStringLiteral("Quantidade de fornecedores esgotada!"));
    QSet<int> vistos;
    for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
        const TFornecedorCotacao& f = c.fornecedores[k];
        const QString letra = zv::cotacao::Letras.mid(k, 1);
        if (f.cdPessoa <= 0)
            throw zv::Erro(QStringLiteral("Selecione um fornecedor para a coluna %1!").arg(letra));
        if (vistos.contains(f.cdPessoa))
            throw zv::Erro(QStringLiteral("Este fornecedor já faz parte desta cotação!"));
        vistos.insert(f.cdPessoa);
        zv::exigeFaixa(f.nrICMS, QStringLiteral("ICMS ") + letra, 0, 100);
    }
    // The set is reused for products, so it is emptied first; otherwise product 7 would be refused
    // when supplier 7 is in the quotation.
    vistos.clear();
    for (const TProdutoCotacao& p : c.produtos) {
        const QString n = QStringLiteral(" (produto %1)").arg(p.cdProduto);
        if (p.cdProduto <= 0)
            throw zv::Erro(QStringLiteral("Selecione um produto!"));
        if (vistos.contains(p.cdProduto))
            throw zv::Erro(QStringLiteral("Este produto já faz parte desta cotação!") + n);
        vistos.insert(p.cdProduto);
        zv::exigeFaixa(p.nrQtd, QStringLiteral("Quantidade") + n, 0);
        for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
            // A product with fewer offers than suppliers yields price 0 and IPI 0 here instead of
            // reading past its list.
            const TPrecoCotacao o = p.preco(k);
            const QString letra = zv::cotacao::Letras.mid(k, 1);
            zv::exigeFaixa(o.vlPreco, QStringLiteral("Preço ") + letra + n, 0);
            zv::exigeFaixa(o.nrIPI, QStringLiteral("IPI ") + letra + n, 0, 100);
        }
    }
}

// The keys are the column names of IteCotacao. The same rows feed the insert, the copy kept by
// carrega and the comparison in salva, so a column added here must be loaded and inserted too.
QList<QVariantMap> TDAOCotacao::copiaItens(const TCotacao& c)
{
    QList<QVariantMap> itens;
    for (const TProdutoCotacao& p : c.produtos)
        itens.append({{QStringLiteral("cdProduto"), p.cdProduto}, {QStringLiteral("nrQtd"), p.nrQtd}});
    return itens;
}

// Builds one row per supplier and product, including offers left at 0: 2 suppliers and 3 products
// give 6 rows, A's three first. The letter follows the supplier's position, so removing the first
// of three turns the former B into A. The supplier's single ICMS rate is repeated on each of its
// rows.
QList<QVariantMap> TDAOCotacao::copiaPrecos(const TCotacao& c)
{
    QList<QVariantMap> precos;
    for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
        const TFornecedorCotacao& f = c.fornecedores[k];
        for (const TProdutoCotacao& p : c.produtos) {
            const TPrecoCotacao o = p.preco(k);
            precos.append({{QStringLiteral("dsOrdem"), zv::cotacao::Letras.mid(k, 1)},
                           {QStringLiteral("cdProduto"), p.cdProduto},
                           {QStringLiteral("cdPessoa"), f.cdPessoa},
                           {QStringLiteral("vlPreco"), o.vlPreco},
                           {QStringLiteral("nrICMS"), f.nrICMS},
                           {QStringLiteral("nrIPI"), o.nrIPI}});
        }
    }
    return precos;
}

// Validates, then writes header, items, prices and log entry in one transaction and returns the
// quotation's number. A new quotation is inserted whole; a stored one is compared with the copy
// taken when it was loaded.
int TDAOCotacao::salva(const QSqlDatabase& db, const TCotacao& c, int cdUsuario)
{
    verificaValores(c);
    // Without the loaded copy there is nothing to tell the user's changes from those of another
    // station, so a stored quotation built by hand is refused.
    if (!c.nova() && !c.carregada)
        throw zv::Erro(QStringLiteral("Carregue a cotação %1 antes de alterá-la.").arg(c.nrCotacao));
    zv::db::Transacao t(db);
    int numero = c.nrCotacao;
    // A missing date becomes the server's current day, for new and stored quotations alike.
    const QVariant data = c.dtData.isValid() ? QVariant(c.dtData) : QVariant(zv::db::Relogio::agoraServidor(db).date());
    if (c.nova()) {
        // The number is taken inside the transaction, whatever number the screen showed
        // beforehand.
        numero = static_cast<int>(zv::db::proximaChave(db, QStringLiteral("Cotacao"), QStringLiteral("nrCotacao")));
        zv::db::executa(db, QStringLiteral("INSERT INTO Cotacao (nrCotacao, dtData, dsFlag) VALUES (:COTACAO, :DATA, 'A')"),
                        {{"COTACAO", numero}, {"DATA", data}});
        // One prepared statement serves all the items; their product codes are gathered along the
        // way for the existence check that follows.
        zv::db::Consulta item(db, QStringLiteral("INSERT INTO IteCotacao (nrCotacao, cdProduto, nrQtd) VALUES (:COTACAO, :PRODUTO, :QTD)"));
        std::vector<QVariantList> produtos;
        for (const QVariantMap& i : copiaItens(c)) {
            item.executa({{"COTACAO", numero}, {"PRODUTO", i.value(QStringLiteral("cdProduto"))}, {"QTD", i.value(QStringLiteral("nrQtd"))}});
            produtos.push_back({i.value(QStringLiteral("cdProduto"))});
        }
        // The products and suppliers chosen may have been deleted by another station since.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteCotacao"), {QStringLiteral("cdProduto")}, produtos,
                                              QStringLiteral("os itens da cotação"));
        zv::db::Consulta preco(db, QStringLiteral("INSERT INTO PrecoCotacao (nrCotacao, cdPessoa, vlPreco, cdProduto, dsOrdem, nrICMS, "
                                                  "nrIPI) VALUES (:COTACAO, :PESSOA, :PRECO, :PRODUTO, :ORDEM, :ICMS, :IPI)"));
        for (const QVariantMap& o : copiaPrecos(c))
            preco.executa({{"COTACAO", numero},
                           {"PESSOA", o.value(QStringLiteral("cdPessoa"))},
                           {"PRECO", o.value(QStringLiteral("vlPreco"))},
                           {"PRODUTO", o.value(QStringLiteral("cdProduto"))},
                           {"ORDEM", o.value(QStringLiteral("dsOrdem"))},
                           {"ICMS", o.value(QStringLiteral("nrICMS"))},
                           {"IPI", o.value(QStringLiteral("nrIPI"))}});
        // Each offer is checked by supplier and product together, in that order, matching the
        // column names passed below.
        std::vector<QVariantList> ofertas;
        for (const QVariantMap& o : copiaPrecos(c))
            ofertas.push_back({o.value(QStringLiteral("cdPessoa")), o.value(QStringLiteral("cdProduto"))});
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("PrecoCotacao"), {QStringLiteral("cdPessoa"), QStringLiteral("cdProduto")},
                                              ofertas, QStringLiteral("os preços da cotação"));
    } else {
        // Only what the user changed from the quotation as loaded; the header's lock first.
        const QString registro = QStringLiteral("a cotação %1").arg(numero);
        const zv::db::Colunas chave{{QStringLiteral("nrCotacao"), numero}};
        const QDate lida = c.carregada->dtData;
        // The first set holds the value as loaded, the second the one to store. A quotation loaded
        // without a date is compared as a null of type date, so the day filled in above counts as
        // a change.
        zv::db::gravaAlteracoes(db, QStringLiteral("Cotacao"), chave,
                                {{QStringLiteral("dtData"), lida.isValid() ? QVariant(lida) : QVariant(QMetaType(QMetaType::QDate))}},
                                {{QStringLiteral("dtData"), data}}, registro);
        // Rows are matched by product: one loaded with quantity 10 and now holding 12 is a change
        // to that row, while a product found on one side only was added or removed.
        zv::db::gravaListaAlterada(db, QStringLiteral("IteCotacao"), chave, {QStringLiteral("cdProduto")}, c.carregada->itens,
                                   copiaItens(c), registro);
        // The key is letter and product, not supplier, so choosing another supplier for column B
        // changes cdPessoa on B's existing rows.
        zv::db::gravaListaAlterada(db, QStringLiteral("PrecoCotacao"), chave,
                                   {QStringLiteral("dsOrdem"), QStringLiteral("cdProduto")}, c.carregada->precos, copiaPrecos(c),
                                   registro);
    }
    // Logged before the commit, so the entry belongs to the same transaction as the rows it
    // reports.
    registraEventoCotacao(db, QStringLiteral("Inclusão / Alteração de cotação!"), numero, cdUsuario);
    t.confirma();
    return numero;
}

// Rebuilds the quotation from its rows: items first, then offers placed by product and supplier
// column, then the copy that salva needs. A quotation without items gives nullopt, even if its
// header exists.
std::optional<TCotacao> TDAOCotacao::carrega(const QSqlDatabase& db, int nrCotacao)
{
    TCotacao c;
    c.nrCotacao = nrCotacao;
    c.dtData = zv::db::escalar(db, QStringLiteral("SELECT dtData FROM Cotacao WHERE nrCotacao = :COTACAO"), {{"COTACAO", nrCotacao}}).toDate();
    zv::db::Consulta p(db, QStringLiteral("SELECT I.cdProduto, P.dsReferencia, P.nmProduto, I.nrQtd FROM IteCotacao I "
                                          "LEFT JOIN Produto P ON P.cdProduto = I.cdProduto WHERE I.nrCotacao = :COTACAO "
                                          "ORDER BY zv_ordem(P.nmProduto), I.cdProduto"));
    p.executa({{"COTACAO", nrCotacao}});
    // Maps each product code to its index in c.produtos, so that the offers read later find their
    // row without a search.
    QHash<int, qsizetype> linha;
    while (p.proxima()) {
        TProdutoCotacao prod;
        prod.cdProduto = p.valor(0).toInt();
        prod.dsReferencia = p.valor(1).toString();
        prod.nmProduto = p.valor(2).toString();
        prod.nrQtd = p.valor(3).toDouble();
        linha.insert(prod.cdProduto, c.produtos.size());
        c.produtos << prod;
    }
    if (c.produtos.isEmpty())
        return std::nullopt;
    // Suppliers by letter; each offer goes to its product's row by the product code.
    zv::db::Consulta f(db, QStringLiteral("SELECT C.dsOrdem, C.cdPessoa, S.nmPessoa, C.nrICMS, C.cdProduto, C.vlPreco, C.nrIPI "
                                          "FROM PrecoCotacao C LEFT JOIN Pessoa S ON S.cdPessoa = C.cdPessoa "
                                          "WHERE C.nrCotacao = :COTACAO ORDER BY C.dsOrdem, C.cdProduto"));
    f.executa({{"COTACAO", nrCotacao}});
    QHash<QString, qsizetype> coluna;
    while (f.proxima()) {
        const QString letra = f.valor(0).toString();
        auto k = coluna.constFind(letra);
        // The first row of a letter creates the supplier, taking name and ICMS from that row;
        // later rows of the letter only add offers. As rows come ordered by letter, the list ends
        // up in letter order.
        if (k == coluna.constEnd()) {
            TFornecedorCotacao forn;
            forn.cdPessoa = f.valor(1).toInt();
            forn.nmPessoa = f.valor(2).toString();
            forn.nrICMS = f.valor(3).toDouble();
            k = coluna.insert(letra, c.fornecedores.size());
            c.fornecedores << forn;
        }
        // An offer whose product is not among the items has no row to go to and is skipped; its
        // supplier column stays.
        const auto l = linha.constFind(f.valor(4).toInt());
        if (l == linha.constEnd())
            continue;
        TProdutoCotacao& prod = c.produtos[*l];
        // Fills the gap up to this column: if a product's first offer is from the third supplier
        // (index 2), two zero offers go before it and the list grows to 3, so the assignment below
        // stays in range.
        while (prod.precos.size() <= *k)
            prod.precos << TPrecoCotacao{};
        prod.precos[*k] = TPrecoCotacao{f.valor(5).toDouble(), f.valor(6).toDouble()};
    }
    // Products lacking offers from the last suppliers are filled up as well, leaving each with
    // exactly one offer per supplier.
    for (TProdutoCotacao& prod : c.produtos)
        while (prod.precos.size() < c.fornecedores.size())
            prod.precos << TPrecoCotacao{};
    // Taken last, once the lists are complete, and built by the same functions salva uses, so an
    // untouched quotation compares as equal.
    c.carregada = TCotacao::Copia{c.dtData, copiaItens(c), copiaPrecos(c)};
    return c;
}

// Locks the header row before deleting, so two stations cannot both remove the quotation: the
// second finds no row and gets CopiaVencida. The deletes and the log entry share one transaction.
void TDAOCotacao::exclui(const QSqlDatabase& db, int nrCotacao, int cdUsuario)
{
    zv::db::Transacao t(db);
    // Gone already (another station deleted it): said so, nothing written.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Cotacao"), {{QStringLiteral("nrCotacao"), nrCotacao}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("a cotação %1").arg(nrCotacao));
    removeLinhas(db, nrCotacao);
    registraEventoCotacao(db, QStringLiteral("Exclusão de cotação."), nrCotacao, cdUsuario);
    t.confirma();
}

int TDAOCotacao::proximoNumero(const QSqlDatabase& db)
{
    // Gives 1 on an empty table. It reserves nothing: two stations asking together get the same
    // number, and salva takes its own through proximaChave.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(nrCotacao), 0) + 1 FROM Cotacao")).toInt();
}
