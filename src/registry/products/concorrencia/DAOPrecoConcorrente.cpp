// The writer of competitor price surveys.
#include "products/concorrencia/DAOPrecoConcorrente.h"

#include "frame/data/LogEventos.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QSet>

namespace {

// Both salva and exclui call this before their confirma, so the log entry is written inside the
// same transaction as the change it describes.
void registraEvento(const QSqlDatabase& db, const QString& evento, int id, int cdUsuario)
{
    // The day goes in with its time at midnight and the hour as a separate argument, both taken
    // from the server's clock, so a station with a wrong clock does not distort the log.
    LogEventos::grava(db, evento, QDateTime(zv::db::Relogio::agoraServidor(db).date(), QTime(0, 0)),
                      zv::db::Relogio::horaServidor(db), QString::number(id), QString(), zv::Currency(), cdUsuario, QString(),
                      QString(), 100);
}

// The survey's rows: its prices and competitors first, then the survey itself.
void removeLinhas(const QSqlDatabase& db, int id)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the names come from
    // this fixed list, while the id is bound.
    for (const char* tabela : {"ItePrecoConcorrente", "ConcorrentesCotacao", "PrecoConcorrente"})
        zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE id_PrecoConcorrente = :ID").arg(QLatin1String(tabela)), {{"ID", id}});
}

} // namespace

// Works on the survey in memory alone and throws at the first broken rule. salva runs it before
// opening its transaction, so a refusal here costs no lock.
void TDAOPrecoConcorrente::verificaValores(const TPesquisaPreco& p)
{
    if (p.concorrentes.isEmpty() || p.produtos.isEmpty())
        throw zv::Erro(QStringLiteral("Campos obrigatórios não preenchidos"));
    // The message spells the limit out in words, so it has to change together with
    // MaxConcorrentes.
    if (p.concorrentes.size() > MaxConcorrentes)
        throw zv::Erro(QStringLiteral("Quantidade de concorrentes esgotada, somente é permitido até quatro."));
    QSet<qint64> vistos;
    for (const TConcorrente& c : p.concorrentes) {
        if (vistos.contains(c.cdConcorrente))
            throw zv::Erro(QStringLiteral("Este concorrente já faz parte desta cotação."));
        vistos.insert(c.cdConcorrente);
    }
    // The same set now serves the products. Without emptying it, product 7 would be refused merely
    // because competitor 7 is in the survey.
    vistos.clear();
    for (const TPesquisaPreco::Produto& prod : p.produtos) {
        if (vistos.contains(prod.cdProduto))
            throw zv::Erro(QStringLiteral("Esse produto já faz parte desta cotação."));
        vistos.insert(prod.cdProduto);
        // Prices are held by the competitor's position, and the message names that position by
        // letter: k = 1 for product 15 reads "Preço B (produto 15)".
        for (qsizetype k = 0; k < p.concorrentes.size(); ++k)
            zv::exigeDinheiro(prod.preco(k), QStringLiteral("Preço %1 (produto %2)").arg(QChar(char16_t(u'A' + k))).arg(prod.cdProduto));
    }
}

// Gives the competitors as rows keyed by column name. carrega keeps this form as the loaded copy
// and salva builds it again from the edited survey, so the two lists can be compared field by
// field.
QList<QVariantMap> TDAOPrecoConcorrente::copiaConcorrentes(const TPesquisaPreco& p)
{
    QList<QVariantMap> l;
    for (const TConcorrente& c : p.concorrentes)
        l.append({{QStringLiteral("cdConcorrente"), c.cdConcorrente}});
    return l;
}

// Yields one row for each competitor and product pair: 3 competitors and 10 products give 30 rows.
// Prices are rounded to two decimals here, for the loaded copy and the edited survey alike, so
// rounding by itself does not make a row look changed.
QList<QVariantMap> TDAOPrecoConcorrente::copiaPrecos(const TPesquisaPreco& p)
{
    QList<QVariantMap> l;
    for (qsizetype k = 0; k < p.concorrentes.size(); ++k)
        for (const TPesquisaPreco::Produto& prod : p.produtos)
            l.append({{QStringLiteral("cdConcorrente"), p.concorrentes[k].cdConcorrente},
                      {QStringLiteral("cdProduto"), prod.cdProduto},
                      {QStringLiteral("vlPreco"), zv::Currency::arredondaCasas(prod.preco(k), 2).paraVariant()}});
    return l;
}

// Checks the values, locks the records the survey names, then either inserts a whole new survey or
// writes the differences from the loaded one. Returns the survey's id, which for a new survey is
// generated here. Any refusal throws before confirma is reached.
int TDAOPrecoConcorrente::salva(const QSqlDatabase& db, const TPesquisaPreco& p)
{
    verificaValores(p);
    // The update branch below dereferences p.carregada for its "before" values, so an existing
    // survey must have come through carrega.
    if (!p.nova() && !p.carregada)
        throw zv::Erro(QStringLiteral("Carregue a cotação %1 antes de alterá-la.").arg(p.id));
    zv::db::Transacao t(db);
    // The competitors and products of the survey, under locks that keep them until it names them:
    // another station may have deleted one since it was put on the screen.
    const QString trava = zv::db::dialeto::travaParaReferir(zv::db::motor(db));
    // Prepared once and run for each competitor; the lock clause is appended to the SELECT, so
    // finding the row and holding it are one step.
    zv::db::Consulta concorrente(db, QStringLiteral("SELECT cdConcorrente FROM Concorrente WHERE cdConcorrente = :C") + trava);
    for (const TConcorrente& c : p.concorrentes) {
        concorrente.executa({{"C", c.cdConcorrente}});
        if (!concorrente.proxima())
            throw zv::Erro(QStringLiteral("O concorrente %1 foi excluído por outra estação. Nada foi gravado.").arg(c.cdConcorrente));
    }
    zv::db::Consulta produto(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :P") + trava);
    for (const TPesquisaPreco::Produto& prod : p.produtos) {
        produto.executa({{"P", prod.cdProduto}});
        if (!produto.proxima())
            throw zv::Erro(QStringLiteral("O produto %1 foi excluído por outra estação. Nada foi gravado.").arg(prod.cdProduto));
    }
    int id = p.id;
    // Turns a missing date into a typed null. It serves the loaded side of the comparison, where a
    // survey stored without a date must differ from the date about to be written.
    const auto data = [&](const QDate& d) {
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    };
    // A survey without a valid date takes the server's current day, on insert and on update alike.
    const QVariant cadastro = p.dtCadastro.isValid() ? QVariant(p.dtCadastro) : QVariant(zv::db::Relogio::agoraServidor(db).date());
    if (p.nova()) {
        id = static_cast<int>(zv::db::proximaChave(db, QStringLiteral("PrecoConcorrente"), QStringLiteral("id_PrecoConcorrente")));
        zv::db::executa(db, QStringLiteral("INSERT INTO PrecoConcorrente (id_PrecoConcorrente, dtCadastro, cdUsuario) VALUES (:ID, :DATA, :USUARIO)"),
                        {{"ID", id}, {"DATA", cadastro}, {"USUARIO", p.cdUsuario}});
        zv::db::Consulta conc(db, QStringLiteral("INSERT INTO ConcorrentesCotacao (id_PrecoConcorrente, cdConcorrente) VALUES (:ID, :CONC)"));
        std::vector<QVariantList> concorrentes;
        // The codes inserted are collected as well, because the check after the inserts needs the
        // list of what was named.
        for (const QVariantMap& c : copiaConcorrentes(p)) {
            conc.executa({{"ID", id}, {"CONC", c.value(QStringLiteral("cdConcorrente"))}});
            concorrentes.push_back({c.value(QStringLiteral("cdConcorrente"))});
        }
        zv::db::Consulta item(db, QStringLiteral("INSERT INTO ItePrecoConcorrente (id_PrecoConcorrente, cdConcorrente, cdProduto, vlPreco) "
                                                 "VALUES (:ID, :CONC, :PRODUTO, :PRECO)"));
        std::vector<QVariantList> precos;
        for (const QVariantMap& i : copiaPrecos(p)) {
            item.executa({{"ID", id},
                          {"CONC", i.value(QStringLiteral("cdConcorrente"))},
                          {"PRODUTO", i.value(QStringLiteral("cdProduto"))},
                          {"PRECO", i.value(QStringLiteral("vlPreco"))}});
            // The order inside each pair must match the column list given to the check below:
            // cdConcorrente, then cdProduto.
            precos.push_back({i.value(QStringLiteral("cdConcorrente")), i.value(QStringLiteral("cdProduto"))});
        }
        // After the survey's own refusals above: the rule every insert naming records keeps.
        const QString registro = QStringLiteral("a cotação de preços dos concorrentes %1").arg(id);
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ConcorrentesCotacao"), {QStringLiteral("cdConcorrente")},
                                              concorrentes, registro);
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ItePrecoConcorrente"),
                                              {QStringLiteral("cdConcorrente"), QStringLiteral("cdProduto")}, precos, registro);
    } else {
        // Only what the user changed from the survey as loaded; the survey's lock first.
        const QString registro = QStringLiteral("a cotação de preços dos concorrentes %1").arg(id);
        const zv::db::Colunas chave{{QStringLiteral("id_PrecoConcorrente"), id}};
        // The user's code is passed apart from the before and after values, so it is not one of
        // the fields compared.
        zv::db::gravaAlteracoes(db, QStringLiteral("PrecoConcorrente"), chave,
                                {{QStringLiteral("dtCadastro"), data(p.carregada->dtCadastro)}},
                                {{QStringLiteral("dtCadastro"), cadastro}}, registro,
                                {{QStringLiteral("cdUsuario"), p.cdUsuario}});
        zv::db::gravaListaAlterada(db, QStringLiteral("ConcorrentesCotacao"), chave, {QStringLiteral("cdConcorrente")},
                                   p.carregada->concorrentes, copiaConcorrentes(p), registro);
        // A price row is identified by competitor and product together, which leaves vlPreco as
        // the value that may differ between the two lists.
        zv::db::gravaListaAlterada(db, QStringLiteral("ItePrecoConcorrente"), chave,
                                   {QStringLiteral("cdConcorrente"), QStringLiteral("cdProduto")}, p.carregada->precos,
                                   copiaPrecos(p), registro);
    }
    registraEvento(db, QStringLiteral("Inclusão/Alteração preços concorrentes"), id, p.cdUsuario);
    t.confirma();
    return id;
}

// Reads the header, then the competitors as columns and the products as lines, and last the
// prices, which are placed in that grid by code. Returns nullopt when the header does not exist.
std::optional<TPesquisaPreco> TDAOPrecoConcorrente::carrega(const QSqlDatabase& db, int id)
{
    zv::db::Consulta cab(db, QStringLiteral("SELECT dtCadastro, cdUsuario FROM PrecoConcorrente WHERE id_PrecoConcorrente = :ID"));
    cab.executa({{"ID", id}});
    if (!cab.proxima())
        return std::nullopt;
    TPesquisaPreco p;
    p.id = id;
    p.dtCadastro = cab.valor(0).toDate();
    p.cdUsuario = cab.valor(1).toInt();
    // The LEFT JOIN keeps a competitor whose own record is missing, with an empty name. The order
    // by code decides which column each competitor gets.
    zv::db::Consulta c(db, QStringLiteral("SELECT C.cdConcorrente, N.nmConcorrente FROM ConcorrentesCotacao C "
                                          "LEFT JOIN Concorrente N ON N.cdConcorrente = C.cdConcorrente "
                                          "WHERE C.id_PrecoConcorrente = :ID ORDER BY C.cdConcorrente"));
    c.executa({{"ID", id}});
    QHash<qint64, qsizetype> coluna;
    while (c.proxima()) {
        TConcorrente x;
        x.cdConcorrente = c.valor(0).toLongLong();
        x.nmConcorrente = c.valor(1).toString();
        // The size before appending is the index the competitor is about to take, so the first one
        // maps to 0.
        coluna.insert(x.cdConcorrente, p.concorrentes.size());
        p.concorrentes << x;
    }
    // The products are derived from the price rows; GROUP BY folds the rows of the several
    // competitors into one line per product. The INNER JOIN leaves out a product that has no
    // Produto record.
    zv::db::Consulta prods(db, QStringLiteral("SELECT I.cdProduto, P.dsReferencia, P.nmProduto, G.nmGrupo FROM ItePrecoConcorrente I "
                                              "INNER JOIN Produto P ON P.cdProduto = I.cdProduto LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                                              "WHERE I.id_PrecoConcorrente = :ID GROUP BY I.cdProduto, P.dsReferencia, P.nmProduto, G.nmGrupo "
                                              "ORDER BY zv_ordem(G.nmGrupo), zv_ordem(P.nmProduto), I.cdProduto"));
    prods.executa({{"ID", id}});
    QHash<int, qsizetype> linha;
    while (prods.proxima()) {
        TPesquisaPreco::Produto x;
        x.cdProduto = prods.valor(0).toInt();
        x.dsReferencia = prods.valor(1).toString();
        x.nmProduto = prods.valor(2).toString();
        // Sized before the prices are read, since the loop below assigns by index and does not
        // grow the list. A pair without a stored price keeps the default value.
        x.precos.resize(p.concorrentes.size());
        linha.insert(x.cdProduto, p.produtos.size());
        p.produtos << x;
    }
    zv::db::Consulta precos(db, QStringLiteral("SELECT cdConcorrente, cdProduto, vlPreco FROM ItePrecoConcorrente WHERE id_PrecoConcorrente = :ID"));
    precos.executa({{"ID", id}});
    while (precos.proxima()) {
        const auto k = coluna.constFind(precos.valor(0).toLongLong());
        const auto l = linha.constFind(precos.valor(1).toInt());
        // With competitors 3 and 8 in columns 0 and 1, a price of competitor 8 lands in precos[1]
        // of its product. A row whose competitor or product was not loaded above is skipped.
        if (k != coluna.constEnd() && l != linha.constEnd())
            p.produtos[*l].precos[*k] = zv::Currency::deVariant(precos.valor(2));
    }
    // Taken last, once the prices are in place, because this copy is what salva later compares the
    // edited survey with.
    p.carregada = TPesquisaPreco::Copia{p.dtCadastro, copiaConcorrentes(p), copiaPrecos(p)};
    return p;
}

// Locks the header row before deleting, so two stations removing the same survey do not both go
// through: the later one finds no row and gets CopiaVencida.
void TDAOPrecoConcorrente::exclui(const QSqlDatabase& db, int id, int cdUsuario)
{
    zv::db::Transacao t(db);
    // Gone already (another station deleted it): said so, nothing written.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("PrecoConcorrente"), {{QStringLiteral("id_PrecoConcorrente"), id}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido,
                                   QStringLiteral("a cotação de preços dos concorrentes %1").arg(id));
    removeLinhas(db, id);
    registraEvento(db, QStringLiteral("Exclusão de contção preços concorrentes"), id, cdUsuario);
    t.confirma();
}

bool TDAOPrecoConcorrente::cotacaoExiste(const QSqlDatabase& db, int id)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM PrecoConcorrente WHERE id_PrecoConcorrente = :ID"), {{"ID", id}}).toInt() > 0;
}

// Gives the number after the highest stored id: 42 when that is 41, and 1 for an empty table. It
// reserves nothing; salva takes the real key from proximaChave.
int TDAOPrecoConcorrente::ultimoLancamento(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(id_PrecoConcorrente), 0) + 1 FROM PrecoConcorrente")).toInt();
}

// Both end dates are included. A survey with a null date does not satisfy BETWEEN and is not
// listed, while one whose user has no Pessoa record appears with an empty name.
QList<TDAOPrecoConcorrente::Linha> TDAOPrecoConcorrente::consulta(const QSqlDatabase& db, const QDate& de, const QDate& ate)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.id_PrecoConcorrente, P.dtCadastro, S.nmPessoa FROM PrecoConcorrente P "
                                          "LEFT JOIN Pessoa S ON S.cdPessoa = P.cdUsuario WHERE P.dtCadastro BETWEEN :DE AND :ATE "
                                          "ORDER BY P.dtCadastro NULLS FIRST, P.id_PrecoConcorrente"));
    q.executa({{"DE", de}, {"ATE", ate}});
    QList<Linha> r;
    while (q.proxima())
        r << Linha{q.valor(0).toInt(), q.valor(1).toDate(), q.valor(2).toString()};
    return r;
}

// Returns nullopt alike for an unknown code, an inactive product and an item type other than "00",
// so the caller cannot tell these cases apart.
std::optional<TDAOPrecoConcorrente::ProdutoAtivo> TDAOPrecoConcorrente::produto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, dsReferencia, nmProduto, nrQtdReal FROM Produto "
                                          "WHERE cdProduto = :CODIGO AND dsAtivo = 'S' AND dsTIPO_ITEM = '00'"));
    q.executa({{"CODIGO", cdProduto}});
    if (!q.proxima())
        return std::nullopt;
    return ProdutoAtivo{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toDouble()};
}
