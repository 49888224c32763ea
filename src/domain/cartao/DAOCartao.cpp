/*
 * Keeps a card brand, which is a Cartao row and a Pessoa row under one code, along with its rates
 * per instalment in two further tables. A reported network name leads to a brand code through
 * codigoPorNomeRede, and that code leads to a rate and a number of days through taxaPrazo. Changes
 * work on copies: the loaded, shown and new data pass through the same column builders, so they
 * are compared in the form in which they are written. The methods share no state beyond the
 * connection they are given. insere, exclui and gravaTaxasAlteradas open a Transacao themselves,
 * while alteraCopia opens none and relies on its caller's.
 */
#include "domain/cartao/DAOCartao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"
#include "platform/db/Transacao.h"

using zv::dominio::TBandeiraCartao;
using zv::dominio::TDadosCartao;
using zv::dominio::TDadosPessoa;
using zv::dominio::TItemCartao;
using zv::dominio::TParcelamentoCartao;
using zv::dominio::TTaxaPrazoCartao;

// The payment kinds as text. taxaAdministracao tests for the other three; this one has no test
// there and gets nrTaxa, as does a text it does not know.
const QString TDAOCartao::CreditoVencimento = QStringLiteral("Crédito Vencimento");
const QString TDAOCartao::Debito = QStringLiteral("Débito");
const QString TDAOCartao::ParcLoja = QStringLiteral("Parc. Loja");
const QString TDAOCartao::ParcAdm = QStringLiteral("Parc. ADM");

namespace {

// A rate column (DOUBLE in Cartao, NUMERIC in the per-instalment tables) as a percentage with four
// decimals; null reads 0.
zv::Currency taxaDaColuna(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // A double holds a rate such as 2.49 only approximately, so it is brought to four decimals
    // here; other column types go through deVariant.
    if (v.typeId() == QMetaType::Double)
        return zv::Currency::paraQuatroCasas(v.toDouble());
    return zv::Currency::deVariant(v);
}

// A table name cannot be bound as a parameter, so the statements below join it into their text. It
// comes from these two literals, and a value other than Administradora gives the plain table.
QString tabelaParcelamento(TParcelamentoCartao tabela)
{
    return tabela == TParcelamentoCartao::Administradora ? QStringLiteral("tb_TaxaCartaoParceladoADM")
                                                         : QStringLiteral("tb_TaxaCartaoParcelado");
}

// Relies on the statement to select the code first and the name second; the list keeps the order
// of its ORDER BY.
QList<TItemCartao> itensCartao(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<TItemCartao> itens;
    while (q.proxima())
        itens.append({q.valor(0).toInt(), q.valor(1).toString()});
    return itens;
}

} // namespace

// The left join keeps a brand whose Pessoa row is missing: it loads with an empty name. None is
// answered only when there is no Cartao row.
std::optional<TDadosCartao> TDAOCartao::carrega(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, P.dsAtivo, P.dtCadastro, C.nrTaxa, C.nrTaxa11, C.nrTaxa12, C.nrTaxa13, C.nrTaxa20, "
        "C.nrTaxa21, C.nrTaxa22, C.nrTaxa23, C.nrTaxa24, C.nrTaxa25, C.nrTaxa40, C.nrTaxa41, C.nrPrazo, "
        "C.nrPrazoDebito, C.dsVencimento, C.dsMaquina, C.cdRede, C.dsStatus, C.idAdm "
        "FROM Cartao C LEFT JOIN Pessoa P ON P.cdPessoa = C.cdPessoa WHERE C.cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    TDadosCartao c;
    c.cdPessoa = cdPessoa;
    c.nmPessoa = q.valor(QStringLiteral("nmPessoa")).toString();
    // Only "N" makes the brand inactive; a null or blank dsAtivo reads as active.
    c.ativo = q.valor(QStringLiteral("dsAtivo")).toString() != QLatin1String("N");
    c.dtCadastro = zv::db::momentoDe(q.valor(QStringLiteral("dtCadastro"))).date();
    c.nrTaxa = taxaDaColuna(q.valor(QStringLiteral("nrTaxa")));
    c.nrTaxa11 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa11")));
    c.nrTaxa12 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa12")));
    c.nrTaxa13 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa13")));
    c.nrTaxa20 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa20")));
    c.nrTaxa21 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa21")));
    c.nrTaxa22 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa22")));
    c.nrTaxa23 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa23")));
    c.nrTaxa24 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa24")));
    c.nrTaxa25 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa25")));
    c.nrTaxa40 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa40")));
    c.nrTaxa41 = taxaDaColuna(q.valor(QStringLiteral("nrTaxa41")));
    c.nrPrazo = q.valor(QStringLiteral("nrPrazo")).toInt();
    c.nrPrazoDebito = q.valor(QStringLiteral("nrPrazoDebito")).toInt();
    c.dsVencimento = q.valor(QStringLiteral("dsVencimento")).toString().trimmed();
    c.dsMaquina = q.valor(QStringLiteral("dsMaquina")).toString();
    c.cdRede = q.valor(QStringLiteral("cdRede")).toInt();
    c.dsStatus = q.valor(QStringLiteral("dsStatus")).toString();
    // A null reads 0, which stands for no administrator; colunas turns the 0 back into null on the
    // way to the table.
    c.idAdm = q.valor(QStringLiteral("idAdm")).toInt();
    return c;
}

// The inner join with Cartao leaves only the persons that are brands, and the code settles the
// order of names that sort alike.
QList<TItemCartao> TDAOCartao::bandeiras(const QSqlDatabase& db)
{
    return itensCartao(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// The test is for 'S' itself, so a brand whose dsAtivo is null stays out of this list.
QList<TItemCartao> TDAOCartao::bandeirasAtivas(const QSqlDatabase& db)
{
    return itensCartao(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

QList<TBandeiraCartao> TDAOCartao::bandeirasDaAdministradora(const QSqlDatabase& db, int idAdm)
{
    // Codes below 10 are listed even when inactive. The inner joins need both an admCartao and a
    // Pessoa row for the administrator, or the list is empty. The name comes in upper case as the
    // first column, whereas TBandeiraCartao takes the code first, hence the order 1, 0, 2 below.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT UPPER(P.nmPessoa), P.cdPessoa, A.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON P.cdPessoa = C.cdPessoa "
        "INNER JOIN admCartao ADM ON ADM.cdPessoa = C.idAdm INNER JOIN Pessoa A ON A.cdPessoa = ADM.cdPessoa "
        "WHERE (P.dsAtivo = 'S' OR P.cdPessoa < 10) AND A.cdPessoa = :ADM ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa({{"ADM", idAdm}});
    QList<TBandeiraCartao> lista;
    while (q.proxima())
        lista.append({q.valor(1).toInt(), q.valor(0).toString(), q.valor(2).toString()});
    return lista;
}

// Turns a reported name into the names to look for, in order of preference, since codigoPorNomes
// favours the earlier ones. " visa " is trimmed and raised to VISA and gives CIELO, then VISANET;
// a name in no group is answered alone, trimmed but in its own case; a blank one gives an empty
// list.
QStringList TDAOCartao::nomesNoRegistro(const QString& nomeRede)
{
    struct Apelido {
        // To be written in capitals: the key is upper-cased and contains() minds the case, so an
        // entry in small letters would never match.
        QStringList recebidos;
        // The spelling counts here only to rank an exact match above one that is merely alike,
        // because codigoPorNomes folds the names before searching.
        QStringList registro;
    };
    // The names card clients report and the registry names they stand for.
    static const QList<Apelido> apelidos{
        {{"CIELO", "VISANET", "VISA"}, {"CIELO", "VISANET"}},
        {{"HCARD", "HIPER", "HIPERCARD"}, {"HIPERCARD"}},
        {{"REDE", "REDECARD", "MASTERCARD", "USEREDE"}, {"REDECARD", "REDE"}},
        {{"BANESE", "BANESECARD", "BCARD"}, {"BANESECARD", "BANESE"}},
        {{"AMERICANEXPRESS", "AMEX"}, {"AmericanExpress"}},
        {{"DINERSCLUB", "DINERS"}, {"DINERSCLUB"}},
        {{"SODEXO", "SODEXOALI", "SODEXO ALI"}, {"SODEXO"}},
    };
    const QString nome = nomeRede.trimmed();
    const QString chave = nome.toUpper();
    for (const Apelido& a : apelidos)
        if (a.recebidos.contains(chave))
            return a.registro;
    return nome.isEmpty() ? QStringList() : QStringList{nome};
}

std::optional<int> TDAOCartao::codigoPorNomes(const QSqlDatabase& db, const QStringList& nomes)
{
    // Folded in C++ and bound one by one; the first name of the list that a brand bears wins, a
    // brand named exactly so before one named alike but for case and accents, then the smaller code
    // (the rows come by code).
    QStringList aparados, dobrados;
    // Both lists grow together, so a position found in dobrados is also the position of the same
    // name in aparados. Blank names are dropped from both.
    for (const QString& nome : nomes)
        if (!nome.trimmed().isEmpty()) {
            aparados << nome.trimmed();
            dobrados << zv::db::dobra(nome.trimmed());
        }
    // With no names left there is nothing to put in the IN list, so the query is not built.
    if (dobrados.isEmpty())
        return std::nullopt;
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Cartao C ON "
                                          "C.cdPessoa = P.cdPessoa WHERE zv_fold(TRIM(P.nmPessoa)) ")
                               + zv::db::marcasIn(QStringLiteral("n"), dobrados.size())
                               + QStringLiteral(" ORDER BY P.cdPessoa"));
    q.paramLista(QStringLiteral("n"), dobrados);
    q.executa();
    std::optional<int> escolhido;
    // Starts worse than a real candidate can be: positions end at size - 1 and the second part at
    // 1, so the first matching row is taken.
    std::pair<qsizetype, int> melhor{dobrados.size(), 2}; // (position in the list, 0 exact / 1 alike)
    while (q.proxima()) {
        const QString nome = q.valor(1).toString().trimmed();
        // When two names of the list fold alike, indexOf gives the earlier one, and the exact
        // spelling is then tested against that one alone.
        const qsizetype posicao = dobrados.indexOf(zv::db::dobra(nome));
        // The database folds with zv_fold and this loop with dobra; a row on which the two
        // disagree is passed over, as -1 would be no valid index for aparados.
        if (posicao < 0)
            continue;
        const std::pair<qsizetype, int> este{posicao, aparados.at(posicao) == nome ? 0 : 1};
        // Pairs compare by position first, then by exactness. For CIELO, VISANET and the rows 12
        // "Visanet" and 15 "Cielo", row 12 scores (1, 1) and beats the starting (2, 2), then row
        // 15 scores (0, 1) and wins. The strict comparison lets the earlier row, with the smaller
        // code, keep a tie.
        if (este < melhor) {
            escolhido = q.valor(0).toInt();
            melhor = este;
        }
    }
    return escolhido;
}

// A blank network name yields no names to look for, and therefore no code.
std::optional<int> TDAOCartao::codigoPorNomeRede(const QSqlDatabase& db, const QString& nomeRede)
{
    return codigoPorNomes(db, nomesNoRegistro(nomeRede));
}

// None means that the table has no row for this instalment; a row whose rate is null answers 0.
// Callers can tell the two apart, though taxaAdministracao treats them alike.
std::optional<zv::Currency> TDAOCartao::taxaPorParcela(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela,
                                                       int parcela)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(taxa, 0) AS taxa FROM ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" WHERE cdCartao = :CARTAO AND parcela = :PARCELA"));
    q.executa({{"CARTAO", cdCartao}, {"PARCELA", parcela}});
    if (!q.proxima())
        return std::nullopt;
    return taxaDaColuna(q.valor(0));
}

QList<zv::Currency> TDAOCartao::taxasPorParcela(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela)
{
    // There are 24 places whatever the table holds: instalment n sits at index n - 1, and one
    // without a row keeps the zero rate.
    QList<zv::Currency> taxas(24);
    zv::db::Consulta q(db, QStringLiteral("SELECT parcela, taxa FROM ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" WHERE cdCartao = :CODIGO ORDER BY parcela"));
    q.executa({{"CODIGO", cdCartao}});
    while (q.proxima()) {
        const int parcela = q.valor(0).toInt();
        // A stored instalment outside 1 to 24 is skipped, as it would index past the list.
        if (parcela >= 1 && parcela <= 24)
            taxas[parcela - 1] = taxaDaColuna(q.valor(1));
    }
    return taxas;
}

zv::Currency TDAOCartao::taxaAdministracao(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento,
                                           int qtdParcelas)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20 FROM Cartao WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdCartao}});
    // A code without a Cartao row is charged a flat 2 instead of failing.
    if (!q.proxima())
        return zv::Currency::deInteiro(2);
    // Both sides are compared in capitals, so "débito" matches, but the accent counts: "Debito"
    // falls through to nrTaxa.
    const QString tipo = tipoPagamento.trimmed().toUpper();
    if (tipo == Debito.toUpper())
        return taxaDaColuna(q.valor(3));
    // The rate of the instalment counts only when above zero; otherwise the brand's general column
    // applies. For "Parc. Loja" in 6 instalments, a row 6 with 3.19 gives 3.19, while a row 6 with
    // 0, or no row 6, gives nrTaxa11. The zero rows that gravaTaxasAlteradas adds depend on this
    // rule.
    const auto porParcela = [&](TParcelamentoCartao tabela, const QVariant& padrao) {
        const std::optional<zv::Currency> t = taxaPorParcela(db, cdCartao, tabela, qtdParcelas);
        return t && *t > zv::Currency() ? *t : taxaDaColuna(padrao);
    };
    if (tipo == ParcLoja.toUpper())
        return porParcela(TParcelamentoCartao::Loja, q.valor(1));
    if (tipo == ParcAdm.toUpper())
        return porParcela(TParcelamentoCartao::Administradora, q.valor(2));
    return taxaDaColuna(q.valor(0));
}

int TDAOCartao::prazoRecebimento(const QSqlDatabase& db, int cdCartao, int tipoTransacao)
{
    // Transaction type 20 takes the debit term; every other value takes nrPrazo.
    const bool debito = tipoTransacao == 20;
    const QVariant v = zv::db::escalar(db, debito ? QStringLiteral("SELECT nrPrazoDebito FROM Cartao WHERE cdPessoa = :CODIGO")
                                                  : QStringLiteral("SELECT nrPrazo FROM Cartao WHERE cdPessoa = :CODIGO"),
                                       {{"CODIGO", cdCartao}});
    const int dias = v.isNull() ? 0 : v.toInt();
    // A term that is null, zero or negative counts as not set and becomes 1 day for debit and 31
    // days otherwise, so the answer is never below 1.
    return dias > 0 ? dias : (debito ? 1 : 31);
}

// The rate is chosen by the text tipoPagamento and the days by the number tipoTransacao, with no
// check that they agree. The caller must pass a matching pair: "Débito" with 20 gives nrTaxa20 and
// nrPrazoDebito.
TTaxaPrazoCartao TDAOCartao::taxaPrazo(const QSqlDatabase& db, int cdCartao, const QString& tipoPagamento, int qtdParcelas,
                                       int tipoTransacao)
{
    return {taxaAdministracao(db, cdCartao, tipoPagamento, qtdParcelas), prazoRecebimento(db, cdCartao, tipoTransacao)};
}

QString TDAOCartao::cnpjCartao(const QSqlDatabase& db, int cdCartao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT P.CGC FROM Cartao C INNER JOIN P_Juridica P ON C.cdPessoa = P.cdPessoa "
                                              "WHERE C.cdPessoa = :CODIGO"),
                           {{"CODIGO", cdCartao}})
        .toString()
        .trimmed();
}

// A null cdRede reads 0 and so counts as no TEF.
bool TDAOCartao::isTEF(const QSqlDatabase& db, int cdCartao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdRede FROM Cartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdCartao}})
               .toInt()
           != 0;
}

// The column selected is the one compared with the code, so a row that is found cannot hold null
// in it, and a null answer means that there is no entry. One row is enough to know.
bool TDAOCartao::temLancamentos(const QSqlDatabase& db, int cdCartao)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT cdConvenio FROM Lancto WHERE cdConvenio = :CARTAO LIMIT 1"),
                            {{"CARTAO", cdCartao}})
                .isNull();
}

// Inactive brands count too, since dsAtivo is not looked at: they also name the administrator in
// idAdm.
bool TDAOCartao::administradoraEmUso(const QSqlDatabase& db, int idAdm)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM Cartao WHERE idAdm = :ADM LIMIT 1"), {{"ADM", idAdm}})
                .isNull();
}

// The Cartao row as it is written, without its key, which insere binds apart. Texts are cut to 2,
// 10 and 1 characters, so when alteraCopia compares copies, a difference beyond the cut is no
// change: two dsMaquina values that differ only from the 11th character on are equal here. An
// idAdm of 0 or less becomes a null integer, meaning no administrator.
zv::db::Colunas TDAOCartao::colunas(const TDadosCartao& c)
{
    return {{QStringLiteral("nrTaxa"), c.nrTaxa.paraDouble()},
            {QStringLiteral("nrTaxa11"), c.nrTaxa11.paraDouble()},
            {QStringLiteral("nrTaxa12"), c.nrTaxa12.paraDouble()},
            {QStringLiteral("nrTaxa13"), c.nrTaxa13.paraDouble()},
            {QStringLiteral("nrTaxa20"), c.nrTaxa20.paraDouble()},
            {QStringLiteral("nrTaxa21"), c.nrTaxa21.paraDouble()},
            {QStringLiteral("nrTaxa22"), c.nrTaxa22.paraDouble()},
            {QStringLiteral("nrTaxa23"), c.nrTaxa23.paraDouble()},
            {QStringLiteral("nrTaxa24"), c.nrTaxa24.paraDouble()},
            {QStringLiteral("nrTaxa25"), c.nrTaxa25.paraDouble()},
            {QStringLiteral("nrTaxa40"), c.nrTaxa40.paraDouble()},
            {QStringLiteral("nrTaxa41"), c.nrTaxa41.paraDouble()},
            {QStringLiteral("nrPrazo"), c.nrPrazo},
            {QStringLiteral("nrPrazoDebito"), c.nrPrazoDebito},
            {QStringLiteral("dsVencimento"), c.dsVencimento.trimmed().left(2)},
            {QStringLiteral("dsMaquina"), c.dsMaquina.left(10)},
            {QStringLiteral("cdRede"), c.cdRede},
            {QStringLiteral("dsStatus"), c.dsStatus.left(1)},
            {QStringLiteral("idAdm"), c.idAdm > 0 ? QVariant(c.idAdm) : QVariant(QMetaType(QMetaType::Int))}};
}

// The two Pessoa columns that a change of the brand may touch. The registration date is not among
// them, so alteraCopia leaves it as stored.
zv::db::Colunas TDAOCartao::colunasPessoa(const TDadosCartao& c)
{
    return {{QStringLiteral("nmPessoa"), c.nmPessoa.trimmed().left(40)},
            {QStringLiteral("dsAtivo"), c.ativo ? QStringLiteral("S") : QStringLiteral("N")}};
}

int TDAOCartao::insere(const QSqlDatabase& db, const TDadosCartao& cartao)
{
    zv::db::Transacao t(db);
    // One new code serves both rows; the Pessoa row and the Cartao row are tied together by it
    // alone.
    const int codigo = TDAOPessoa::novoCodigo(db);
    TDadosPessoa pessoa;
    pessoa.nmPessoa = cartao.nmPessoa.trimmed();
    pessoa.Existir = QStringLiteral("J");
    pessoa.dtCadastro = cartao.dtCadastro;
    pessoa.ativo = cartao.ativo;
    TDAOPessoa::inserePessoa(db, codigo, QStringLiteral("T"), pessoa);
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Cartao (cdPessoa, nrTaxa, dsMaquina, cdRede, dsStatus, dsVencimento, nrPrazo, nrTaxa11, nrTaxa12, "
        "nrTaxa13, nrTaxa20, nrTaxa21, nrTaxa22, nrTaxa23, nrTaxa24, nrTaxa25, nrTaxa40, nrTaxa41, nrPrazoDebito, idAdm) "
        "VALUES (:cdPessoa, :nrTaxa, :dsMaquina, :cdRede, :dsStatus, :dsVencimento, :nrPrazo, :nrTaxa11, :nrTaxa12, :nrTaxa13, "
        ":nrTaxa20, :nrTaxa21, :nrTaxa22, :nrTaxa23, :nrTaxa24, :nrTaxa25, :nrTaxa40, :nrTaxa41, :nrPrazoDebito, :idAdm)"));
    // Works on a copy because a new brand starts with dsStatus "S", whatever the caller's data
    // holds.
    TDadosCartao novo = cartao;
    novo.dsStatus = QStringLiteral("S");
    const zv::db::Colunas valores = colunas(novo);
    // The values are bound by column name, so each key of colunas needs its placeholder in the
    // statement above; a column added to one must be added to the other.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.param(QStringLiteral("cdPessoa"), codigo);
    q.executa();
    // The administrator chosen must still be there: another station may have deleted it since.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("Cartao"), {{QStringLiteral("cdPessoa"), codigo}}, {QStringLiteral("idAdm")},
                                 QStringLiteral("a bandeira ") + cartao.nmPessoa.trimmed());
    t.confirma();
    return codigo;
}

// Opens no transaction: the row locks must last from the comparison to the writes, which only the
// caller's transaction can ensure.
QStringList TDAOCartao::alteraCopia(const QSqlDatabase& db, const TDadosCartao& lido, const TDadosCartao& mostrado,
                                    const TDadosCartao& novo, const QString& registro)
{
    // The rows are found by the code in `lido`; the codes in `mostrado` and `novo` are not looked
    // at.
    const zv::db::Colunas chave{{QStringLiteral("cdPessoa"), lido.cdPessoa}};
    // Both rows under their locks, every conflict found before the first write.
    const zv::db::Colunas pessoaNova = colunasPessoa(novo);
    const auto pessoa = zv::db::leLinhaTravada(db, QStringLiteral("Pessoa"), chave, pessoaNova.keys());
    const zv::db::Colunas cartaoNovo = colunas(novo);
    const auto cartao = zv::db::leLinhaTravada(db, QStringLiteral("Cartao"), chave, cartaoNovo.keys());
    if (!pessoa)
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    // Answers the names of the columns the user changed, which decide below what is written.
    const QStringList daPessoa = zv::db::confereCopia(
        pessoa, zv::db::CopiaCarregada{colunasPessoa(lido), colunasPessoa(mostrado)}, pessoaNova, registro);
    const QStringList doCartao =
        zv::db::confereCopia(cartao, zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)}, cartaoNovo, registro);
    // Only the changed columns are written. If the user changed nrTaxa while another station
    // changed nrPrazo, this map holds nrTaxa alone and the other station's nrPrazo stays.
    zv::db::Colunas valores;
    for (const QString& c : doCartao)
        valores.insert(c, cartaoNovo.value(c));
    zv::db::atualizaColunas(db, QStringLiteral("Cartao"), chave, valores);
    // Given the changed columns only, so the administrator is checked when the user picked another
    // one, not when idAdm was left alone.
    zv::db::exigeNomeadosExistem(db, QStringLiteral("Cartao"), chave, doCartao, registro);
    if (!daPessoa.isEmpty()) {
        // The person's writer sets both columns: the one the user left takes what is stored, under the lock.
        const auto valor = [&](const QString& c) { return daPessoa.contains(c) ? pessoaNova.value(c) : pessoa->value(c); };
        // This writer takes its parameter names in capitals, while the column maps use the names
        // of the table; hence the keys are spelled out here instead of passing pessoaNova on.
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaCartao,
                          {{QStringLiteral("NMPESSOA"), valor(QStringLiteral("nmPessoa"))},
                           {QStringLiteral("DSATIVO"), valor(QStringLiteral("dsAtivo"))},
                           {QStringLiteral("CDPESSOA"), lido.cdPessoa}});
    }
    // The Pessoa columns come first, then those of Cartao; an empty list means that the user
    // changed nothing.
    return daPessoa + doCartao;
}

// Removes the brand with its rates in both tables and its person rows in one transaction, the
// Pessoa row last because the others carry its code. Lancto is not consulted here; temLancamentos
// answers that question for the caller.
void TDAOCartao::exclui(const QSqlDatabase& db, int cdCartao)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM Cartao WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdCartao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM tb_TaxaCartaoParcelado WHERE cdCartao = :CODIGO"), {{"CODIGO", cdCartao}});
    zv::db::executa(db, QStringLiteral("DELETE FROM tb_TaxaCartaoParceladoADM WHERE cdCartao = :CODIGO"), {{"CODIGO", cdCartao}});
    TDAOPessoa::apagaDependentes(db, cdCartao);
    TDAOPessoa::apagaPessoa(db, cdCartao);
    t.confirma();
}

// The form in which rates are compared and written. A negative rate becomes 0, so -1 and 0 give
// the same row.
zv::db::Colunas TDAOCartao::linhaTaxa(int parcela, zv::Currency taxa)
{
    return {{QStringLiteral("parcela"), parcela},
            {QStringLiteral("taxa"), (taxa > zv::Currency() ? taxa : zv::Currency()).paraVariant()}};
}

// Gives only the rows the table holds, unlike taxasPorParcela, which fills up to 24. Each passes
// through linhaTaxa, so a null rate reads 0 here too.
QList<zv::db::Colunas> TDAOCartao::linhasTaxas(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela)
{
    QList<zv::db::Colunas> linhas;
    zv::db::Consulta q(db, QStringLiteral("SELECT parcela, taxa FROM ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" WHERE cdCartao = :CODIGO ORDER BY parcela"));
    q.executa({{"CODIGO", cdCartao}});
    while (q.proxima())
        linhas << linhaTaxa(q.valor(0).toInt(), taxaDaColuna(q.valor(1)));
    return linhas;
}

// Both lists hold rows in the form of linhaTaxa: `carregadas` as they were read earlier, `novas`
// as they should become. They are matched by parcela within the brand, so a row built in another
// form could pass for a change.
void TDAOCartao::gravaTaxasAlteradas(const QSqlDatabase& db, int cdCartao, TParcelamentoCartao tabela,
                                     const QList<zv::db::Colunas>& carregadas, const QList<zv::db::Colunas>& novas,
                                     const QString& registro)
{
    zv::db::Transacao t(db);
    // The brand held while its rates change; one deleted meanwhile gets no rates.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Cartao"), {{QStringLiteral("cdPessoa"), cdCartao}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    if (tabela == TParcelamentoCartao::Administradora)
        zv::db::gravaListaAlterada(db, QStringLiteral("tb_TaxaCartaoParceladoADM"), {{QStringLiteral("cdCartao"), cdCartao}},
                                   {QStringLiteral("parcela")}, carregadas, novas, registro);
    else
        zv::db::gravaListaAlterada(db, QStringLiteral("tb_TaxaCartaoParcelado"), {{QStringLiteral("cdCartao"), cdCartao}},
                                   {QStringLiteral("parcela")}, carregadas, novas, registro);
    // The table keeps a row for each of its 24 instalments: one never written gets its 0, which reads
    // as the missing row did; a row that is there is left as it is.
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO ") + tabelaParcelamento(tabela)
                               + QStringLiteral(" (cdCartao, parcela, taxa) VALUES (:CODIGO, :PARCELA, 0) ON CONFLICT (cdCartao, parcela) "
                                                "DO NOTHING"));
    // Runs after the list is written, so the rates just saved are already there and the conflict
    // clause leaves them alone. If only instalments 1 to 6 have rows by then, 7 to 24 get 0 and
    // taxaAdministracao goes on using the general column for them. The clause needs a unique key
    // on (cdCartao, parcela).
    for (int parcela = 1; parcela <= 24; ++parcela)
        q.executa({{"CODIGO", cdCartao}, {"PARCELA", parcela}});
    t.confirma();
}
