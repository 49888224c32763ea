/*
 * Reads and writes the launches behind accounts receivable and payable: the Lancto header, its
 * Parcela instalments and, when a document is moved or deleted, other rows under the same key.
 * Private builders turn the account records into table rows, and a write passes the row along with
 * a list of columns, so a field filled in the row is stored only if the list names it. Conditions
 * about payments sit in the WHERE of the statement, and the row count returned shows whether they
 * held. Credits for returned goods use the same paths with a single instalment. Methods that touch
 * several tables rely on the caller's transaction.
 */
#include "domain/documentos/DAOContas.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"

#include <QXmlStreamWriter>
#include <optional>

using zv::dominio::documentos::inteiroOpcional;

namespace {

// Binds the three markers of kOnde and returns the query, so that a call can go straight on to
// executa.
zv::db::Consulta& chave(zv::db::Consulta& q, const TChaveDocumento& c)
{
    return q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus);
}

// Starts with a space so it can follow a table name directly; further conditions are appended with
// " AND". A statement that uses it must bind all three markers.
const QString kOnde = QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS");

// What the account screens rewrite of an instalment: all but its key and the amount received.
const QStringList& colunasAlteradas()
{
    // vlAmortizado is left out so that saving an instalment cannot overwrite a payment recorded
    // since it was read.
    static const QStringList c = {QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"),
                                  QStringLiteral("dsObservacao"), QStringLiteral("vlValor"),  QStringLiteral("dtPagamento"),
                                  QStringLiteral("dtVencimento")};
    return c;
}

// The header columns every new launch writes, receivable or payable, and their values (the date
// of the goods' exit or entry included).
const QStringList kColunasCabecalhoNovo = {
    QStringLiteral("dtEmissao"), QStringLiteral("nrParcelas"), QStringLiteral("vlValor"), QStringLiteral("vlDesconto"),
    QStringLiteral("vlAcrescimo"), QStringLiteral("cdTipo"), QStringLiteral("dsUf"), QStringLiteral("cdConvenio"),
    QStringLiteral("dsUsuario"), QStringLiteral("dtAlteracao"), QStringLiteral("nrBaseCalculoIcms"),
    QStringLiteral("nrValorIcms"), QStringLiteral("nrBaseIcmsSub"), QStringLiteral("nrIcmsSub"),
    QStringLiteral("vlvalorProd"), QStringLiteral("dsSerie"), QStringLiteral("vlIpi_Nota"),
    QStringLiteral("vlDesPAcessorias"), QStringLiteral("Dt_Efefiva_E_S")};

// Fills every header field it has a value for, whatever the operation. Which of them reach the
// table is decided by the column list of each caller.
TLinhaLancto linhaCabecalho(const TCabecalhoConta& c)
{
    TLinhaLancto l = TDAOLancto::comChave(c.chave);
    l.dtEmissao = c.dtEmissao;
    l.nrParcelas = c.nrParcelas;
    l.vlValor = c.vlValor;
    l.vlDesconto = c.vlDesconto;
    l.vlAcrescimo = c.vlAcrescimo;
    l.cdTipo = inteiroOpcional(c.cdTipo);
    // Texts that are too long are cut and not refused: a dsUf of three letters keeps its first
    // two. The same goes for dsUsuario at 30 characters and dsSerie at 3.
    l.dsUf = c.dsUf.left(2);
    l.cdConvenio = inteiroOpcional(c.cdConvenio);
    l.cdComissao = inteiroOpcional(c.cdComissao);
    l.cdCobranca = inteiroOpcional(c.cdCobranca);
    l.dsUsuario = c.dsUsuario.left(30);
    l.dtAlteracao = c.dtAlteracao;
    l.nrBaseCalculoIcms = c.nrBaseCalculoIcms;
    l.nrValorIcms = c.nrValorIcms;
    l.nrBaseIcmsSub = c.nrBaseIcmsSub;
    l.nrIcmsSub = c.nrIcmsSub;
    l.vlvalorProd = c.vlvalorProd;
    l.dsSerie = c.dsSerie.left(3);
    // A blank model or CFOP leaves the field as comChave made it, so a text of spaces is not
    // stored. A text that is not blank is stored untrimmed.
    if (!c.dsModelo.trimmed().isEmpty())
        l.dsModelo = c.dsModelo;
    if (!c.dsCFOP.trimmed().isEmpty())
        l.dsCFOP = c.dsCFOP;
    l.vlIpi_Nota = c.vlIpi_Nota;
    l.vlDesPAcessorias = c.vlDesPAcessorias;
    l.Dt_Efefiva_E_S = c.dtSaida;
    return l;
}

// A statement on the document's rows (its WHERE ends in kOnde), with the instalment number or count
// as :NUMERO when given, run bound to the key.
void executaNaChave(zv::db::Consulta& q, const TChaveDocumento& c, std::optional<int> numero)
{
    chave(q, c);
    // Give numero only when the SQL contains :NUMERO, and always give it then; the text and the
    // argument have to agree.
    if (numero)
        q.param(QStringLiteral("NUMERO"), *numero);
    q.executa();
}

// Whether a query on the document's rows finds one.
bool existeNaChave(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c, std::optional<int> numero = {})
{
    zv::db::Consulta q(db, sql);
    executaNaChave(q, c, numero);
    // One fetched row is enough for the answer, so the queries select a constant and read no
    // value.
    return q.proxima();
}

// Instalment columns in the order the change data lists them; money and dates by kind.
enum class TipoColuna { Texto, Inteiro, Dinheiro, Data };
// nome serves both as the column in the SELECT and as the XML element name, so it must be valid as
// either.
struct ColunaParcela {
    const char* nome;
    TipoColuna tipo;
};
// The SELECT list and the reading by position in xmlParcelas both follow this array. Moving an
// entry changes the order of the XML elements as well.
constexpr ColunaParcela kColunasParcela[] = {
    {"dsLancamento", TipoColuna::Texto},     {"cdPessoa", TipoColuna::Inteiro},      {"dsStatus", TipoColuna::Texto},
    {"dsDocumento", TipoColuna::Texto},      {"nrParcelas", TipoColuna::Inteiro},    {"vlValor", TipoColuna::Dinheiro},
    {"vlAcrescimo", TipoColuna::Dinheiro},   {"vlDesconto", TipoColuna::Dinheiro},   {"vlAmortizado", TipoColuna::Dinheiro},
    {"vlAcrescimoBaixa", TipoColuna::Dinheiro}, {"dtVencimento", TipoColuna::Data}, {"dtPagamento", TipoColuna::Data},
    {"dsObservacao", TipoColuna::Texto},     {"dsBoleto", TipoColuna::Texto},
};

} // namespace

void TDAOContas::insereLancto(const QSqlDatabase& db, const TCabecalhoConta& c)
{
    // Built once, on the first call. cdComissao and cdCobranca are added here and not in the
    // shared list because insereLanctoPagar does not store them.
    static const QStringList colunas = kColunasCabecalhoNovo + QStringList{QStringLiteral("cdComissao"), QStringLiteral("cdCobranca"),
                                                                           QStringLiteral("dsModelo"), QStringLiteral("dsCFOP")};
    TDAOLancto::insere(db, linhaCabecalho(c), colunas);
}

int TDAOContas::alteraLancto(const QSqlDatabase& db, const TCabecalhoConta& c)
{
    // The tax bases, dsUf, dsSerie, cdConvenio, dsModelo and dsCFOP are not in the list.
    // linhaCabecalho may fill them in the row, but a change keeps what the table holds.
    static const QStringList colunas = {
        QStringLiteral("cdTipo"),    QStringLiteral("cdComissao"), QStringLiteral("cdCobranca"), QStringLiteral("dsUsuario"),
        QStringLiteral("dtAlteracao"), QStringLiteral("vlValor"),  QStringLiteral("nrParcelas"), QStringLiteral("dtEmissao"),
        QStringLiteral("Dt_Efefiva_E_S"), QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo")};
    return TDAOLancto::altera(db, linhaCabecalho(c), colunas);
}

// Joins the document's key with the instalment's own data, so p carries no key but its number.
// Fields not assigned here keep the initial values of TLinhaParcela. It stands outside the unnamed
// namespace, so it can be called from other sources.
TLinhaParcela linhaParcelaConta(const TChaveDocumento& c, const TParcelaConta& p)
{
    TLinhaParcela l;
    l.dsLancamento = c.dsLancamento;
    l.cdPessoa = c.cdPessoa;
    l.dsStatus = c.dsStatus;
    l.nrParcelas = p.nrParcela;
    l.dsDocumento = p.dsDocumento;
    l.vlValor = p.vlValor;
    l.dtVencimento = p.dtVencimento;
    l.vlAcrescimo = p.vlAcrescimo;
    l.vlDesconto = p.vlDesconto;
    l.vlAmortizado = p.vlAmortizado;
    l.dtPagamento = p.dtPagamento;
    l.dsObservacao = p.dsObservacao.left(200);
    return l;
}

void TDAOContas::insereParcela(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p)
{
    TDAOParcela::insere(db, linhaParcelaConta(c, p), TDAOParcela::Colunas());
}

int TDAOContas::alteraParcela(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p)
{
    // Puts no condition on payments, so it also changes an instalment paid in the meantime;
    // alteraParcelaSemBaixaNova is the variant that checks.
    return TDAOParcela::altera(db, linhaParcelaConta(c, p), colunasAlteradas());
}

int TDAOContas::apagaAbertasAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    // quantidade is the highest number to keep: with 3, the undated instalments 4 and 5 go. Only
    // the payment date is tested, so one paid in part goes too; temAmortizadaAcima tells whether
    // there is one.
    return TDAOParcela::excluiDoDocumento(db, c, QStringLiteral(" AND nrParcelas > :NUMERO AND dtPagamento IS NULL"),
                                          {{QStringLiteral("NUMERO"), quantidade}});
}

int TDAOContas::alteraParcelaQuitada(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p)
{
    // Matches only an instalment that is settled in the stored row: 100.00 plus 5.00 surcharge
    // less 3.00 discount needs 102.00 amortised. The test uses the values from before the update,
    // and vlValor and vlAmortizado are not changed. An answer of 0 means the instalment is missing
    // or not settled.
    return TDAOParcela::altera(
        db, linhaParcelaConta(c, p),
        {QStringLiteral("dtVencimento"), QStringLiteral("dtPagamento"), QStringLiteral("dsObservacao"),
         QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto")},
        QStringLiteral(" AND dtPagamento IS NOT NULL AND COALESCE(vlValor, 0) + COALESCE(vlAcrescimo, 0) - "
                       "COALESCE(vlDesconto, 0) = COALESCE(vlAmortizado, 0)"));
}

int TDAOContas::apagaParcelaAberta(const QSqlDatabase& db, const TChaveDocumento& c, int nrParcela, zv::Currency amortizado)
{
    // Deletes only if the amount paid is still the one the caller read, so a payment made in
    // between gives 0. The stored side is rounded to two places and the bound side is not: stored
    // 30.004 matches 30.00, but passing 30.004 would match nothing. The CAST makes the comparison
    // numeric.
    return TDAOParcela::excluiDoDocumento(db, c,
                                          QStringLiteral(" AND nrParcelas = :NUMERO AND dtPagamento IS NULL AND %1 = "
                                                         "CAST(:AMORTIZADO AS NUMERIC(19,4))")
                                              .arg(SqlLoja::arredonda(QStringLiteral("COALESCE(vlAmortizado, 0)"), 2)),
                                          {{QStringLiteral("NUMERO"), nrParcela},
                                           {QStringLiteral("AMORTIZADO"), amortizado.paraVariant()}});
}

bool TDAOContas::existeParcela(const QSqlDatabase& db, const TChaveDocumento& c, int nrParcela)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde + QStringLiteral(" AND nrParcelas = :NUMERO"), c,
                         nrParcela);
}

bool TDAOContas::temAmortizadaAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    // Looks at the amount alone; an instalment with a payment date and nothing amortised is not
    // reported here but is by temBaixaAcima.
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde +
                                 QStringLiteral(" AND nrParcelas > :NUMERO AND COALESCE(vlAmortizado, 0) > 0"),
                         c, quantidade);
}

int TDAOContas::apagaParcelasAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    // Has no condition on payment, so paid instalments above the number are deleted too. A caller
    // that must keep them has to check before this call.
    return TDAOParcela::excluiDoDocumento(db, c, QStringLiteral(" AND nrParcelas > :NUMERO"),
                                          {{QStringLiteral("NUMERO"), quantidade}});
}

int TDAOContas::apagaParcelas(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return TDAOParcela::excluiDoDocumento(db, c);
}

int TDAOContas::apagaParcelasSemPagamento(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // Both tests are needed: a part payment leaves dtPagamento NULL but vlAmortizado above zero,
    // and that instalment stays.
    return TDAOParcela::excluiDoDocumento(db, c, QStringLiteral(" AND dtPagamento IS NULL AND COALESCE(vlAmortizado, 0) = 0"));
}

int TDAOContas::apagaDocumento(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // The rows that hang on the header go before it. The result counts headers only, so 0 does not
    // prove that no cash row or instalment was deleted. Items are not touched.
    TDAOCaixa::excluiDoDocumento(db, c);
    TDAOParcela::excluiDoDocumento(db, c);
    return TDAOLancto::excluiDoDocumento(db, c);
}

bool TDAOContas::existeLancto(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Lancto") + kOnde, c);
}

bool TDAOContas::existeLanctoNoCentro(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipo,
                                      const QString& dsStatus)
{
    // The selected column is also compared in the WHERE, so a row that matches cannot give NULL. A
    // null result therefore means that no row was found.
    return !zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :LANCAMENTO"
                                               " AND cdPessoa = :PESSOA AND cdTipo = :TIPO AND dsStatus = :STATUS"),
                            {{"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}, {"TIPO", cdTipo}, {"STATUS", dsStatus}})
                .isNull();
}

bool TDAOContas::temItens(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM IteLcto") + kOnde, c);
}

QString TDAOContas::xmlParcelas(const QSqlDatabase& db, const TChaveDocumento& c)
{
    QStringList colunas;
    for (const ColunaParcela& col : kColunasParcela)
        colunas << QString::fromLatin1(col.nome);
    // PostgreSQL would put NULL numbers last and SQLite first; NULLS FIRST gives both the same
    // order, and dsDocumento settles equal numbers.
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Parcela").arg(colunas.join(QStringLiteral(", "))) + kOnde +
                               QStringLiteral(" ORDER BY nrParcelas NULLS FIRST, dsDocumento"));
    chave(q, c).executa();
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Root"));
    while (q.proxima()) {
        w.writeStartElement(QStringLiteral("row"));
        int i = 0;
        for (const ColunaParcela& col : kColunasParcela) {
            // The index moves on before the null test. If a skipped column did not advance it,
            // each later element would carry its neighbour's value.
            const QVariant v = q.valor(i++);
            // A NULL column gives no element at all, which keeps it distinct from an empty text.
            if (v.isNull())
                continue;
            QString texto;
            // Amounts and dates are written in a fixed form that does not depend on the user's
            // locale settings for dates; the time of day is dropped from them.
            switch (col.tipo) {
            case TipoColuna::Texto: texto = v.toString(); break;
            case TipoColuna::Inteiro: texto = QString::number(v.toLongLong()); break;
            case TipoColuna::Dinheiro: texto = zv::Currency::deVariant(v).paraTextoBanco(); break;
            case TipoColuna::Data: texto = zv::db::momentoDe(v).date().toString(Qt::ISODate); break;
            }
            w.writeTextElement(QString::fromLatin1(col.nome), texto);
        }
        w.writeEndElement();
    }
    // A document without instalments still gives an empty Root element, not an empty string.
    w.writeEndElement();
    return xml;
}

int TDAOContas::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& c, int novaPessoa)
{
    // The header is moved first and decides the rest: if no header has this key, nothing else is
    // changed and the answer is 0.
    const int cabecalhos = TDAOLancto::mudaPessoa(db, c, novaPessoa);
    if (cabecalhos == 0)
        return 0;
    // c still names the old person, which is how each table finds its rows. The counts are
    // ignored, since a document may have no items or cash rows.
    TDAOParcela::mudaPessoa(db, c, novaPessoa);
    TDAOIteLcto::mudaPessoa(db, c, novaPessoa);
    TDAOCaixa::mudaPessoa(db, c, novaPessoa);
    return cabecalhos;
}

int TDAOContas::mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& c, int cartaoAtual, int novoCartao,
                             const QDate& emissao)
{
    return TDAOLancto::mudaConvenio(db, c, cartaoAtual, novoCartao, emissao);
}

QString TDAOContas::lanctoVinculado(const QSqlDatabase& db, const TChaveDocumento& c)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento_1 FROM Lancto") + kOnde);
    chave(q, c).executa();
    // A missing launch, a NULL link and a blank link all come back as an empty text, so the caller
    // cannot tell them apart.
    return q.proxima() ? q.valor(0).toString().trimmed() : QString();
}

int TDAOContas::mudaPessoaNotaConsumidor(const QSqlDatabase& db, const QString& dsLancamento, int pessoaAtual,
                                         int novaPessoa)
{
    const TChaveDocumento nota{dsLancamento, pessoaAtual, QStringLiteral("E")};
    // The move goes ahead only if the launch under status "E" has both of these marks. The answer
    // 0 covers a launch that is missing as well as one without the marks.
    const bool ehNota = !zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Lancto") + kOnde +
                                                 QStringLiteral(" AND dsCancelado = 'D' AND dsModelo = '65'"),
                                         {{"LANCAMENTO", nota.dsLancamento}, {"PESSOA", nota.cdPessoa},
                                          {"STATUS", nota.dsStatus}})
                             .isNull();
    // From here it is the full move, so instalments, items and cash rows follow the header.
    return ehNota ? mudaPessoa(db, nota, novaPessoa) : 0;
}

int TDAOContas::mudaClienteOrcamento(const QSqlDatabase& db, int nrOrcamento, const QVariant& clienteAtual, int novoCliente)
{
    // A null current client means the caller makes no claim about it, so the number alone selects
    // the row.
    if (clienteAtual.isNull())
        return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdCliente = :NOVO WHERE nrOrcamento = :NUMERO"),
                               {{"NOVO", novoCliente}, {"NUMERO", nrOrcamento}});
    // Changes the client only if it is still the one the caller saw; 0 means it was altered
    // meanwhile or the order is gone. A stored NULL does not match this form.
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdCliente = :NOVO WHERE nrOrcamento = :NUMERO"
                                              " AND cdCliente = :ATUAL"),
                           {{"NOVO", novoCliente}, {"NUMERO", nrOrcamento}, {"ATUAL", clienteAtual.toInt()}});
}

QVariant TDAOContas::orcamentoDaVenda(const QSqlDatabase& db, const QString& dsLancamento)
{
    // Null when no order points to the sale. There is no ORDER BY, so if several did, which number
    // comes back would not be fixed.
    return zv::db::escalar(db, QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE dsLancamento_1 = :LANCAMENTO"),
                           {{"LANCAMENTO", dsLancamento}});
}

namespace {

// A payable's header: the account header with the freight link, accounting flag, CFOP and model
// (blank texts NULL).
TLinhaLancto linhaPagar(const TCabecalhoConta& c, const TComplementoPagar& p)
{
    const auto textoOuNulo = [](const QString& t) { return t.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(t); };
    TLinhaLancto l = linhaCabecalho(c);
    // The text is cut before it is tested, so one whose first 12 characters are spaces counts as
    // blank and is stored as NULL.
    l.dsLancamento_1 = textoOuNulo(p.dsLancamento_1.left(12));
    l.dsDocContabil = p.dsDocContabil.left(1);
    l.vlFreteConhecimento = p.vlFreteConhecimento;
    l.vlFrete = p.vlFrete;
    l.cdPaciente = inteiroOpcional(p.cdPaciente);
    // Replaces what linhaCabecalho took from c. For a payable the complement decides CFOP and
    // model, and a blank there gives NULL even if c had a value.
    l.dsCFOP = textoOuNulo(p.dsCFOP.left(4));
    l.dsModelo = textoOuNulo(p.dsModelo.left(2));
    return l;
}

} // namespace

void TDAOContas::insereLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p)
{
    // linhaCabecalho also fills cdComissao and cdCobranca, but they are not listed, so a payable
    // does not store them.
    static const QStringList colunas =
        kColunasCabecalhoNovo + QStringList{QStringLiteral("dsLancamento_1"), QStringLiteral("dsDocContabil"),
                                            QStringLiteral("vlFreteConhecimento"), QStringLiteral("vlFrete"),
                                            QStringLiteral("cdPaciente"), QStringLiteral("dsCFOP"), QStringLiteral("dsModelo")};
    TDAOLancto::insere(db, linhaPagar(c, p), colunas);
}

int TDAOContas::alteraLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p)
{
    // Not static like the other lists, because the carrier may be added for this call. vlValor and
    // vlFrete are not listed, so their stored values stay.
    QStringList colunas = {
        QStringLiteral("cdTipo"),         QStringLiteral("dsUsuario"),      QStringLiteral("dtEmissao"),
        QStringLiteral("Dt_Efefiva_E_S"), QStringLiteral("dtAlteracao"),    QStringLiteral("dsLancamento_1"),
        QStringLiteral("dsDocContabil"),  QStringLiteral("nrParcelas"),     QStringLiteral("vlFreteConhecimento"),
        QStringLiteral("vlDesconto"),     QStringLiteral("vlAcrescimo")};
    // The carrier only when given: the change keeps the stored one otherwise.
    if (!p.cdPaciente.isNull() && p.cdPaciente.isValid())
        colunas << QStringLiteral("cdPaciente");
    return TDAOLancto::altera(db, linhaPagar(c, p), colunas);
}

int TDAOContas::alteraParcelaSemBaixaNova(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p,
                                          zv::Currency amortizado)
{
    // Saves the instalment only while the stored amount paid equals the one the caller read. If
    // 20.00 was read and 50.00 is stored by now, no row matches and the answer is 0. The amount
    // passed should have at most two decimals, because the stored side is rounded to two.
    return TDAOParcela::altera(db, linhaParcelaConta(c, p), colunasAlteradas(),
                               QStringLiteral(" AND %1 = CAST(:AMORTIZADO AS NUMERIC(19,4))")
                                   .arg(SqlLoja::arredonda(QStringLiteral("COALESCE(vlAmortizado, 0)"), 2)),
                               {{QStringLiteral("AMORTIZADO"), amortizado.paraVariant()}});
}

bool TDAOContas::temBaixaAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    // Wider than temAmortizadaAcima: a payment date counts as a payment even when nothing was
    // amortised.
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde +
                                 QStringLiteral(" AND nrParcelas > :NUMERO AND (COALESCE(vlAmortizado, 0) > 0"
                                                " OR dtPagamento IS NOT NULL)"),
                         c, quantidade);
}

// Credits from returned goods.
namespace {

// Every credit has the same shape: one instalment, with discount and surcharge at the default
// Currency. insereCredito and alteraCredito share this row and differ in the columns they store.
TLinhaLancto linhaCredito(const TDAOContas::TCreditoDevolucao& c)
{
    TLinhaLancto l = TDAOLancto::comChave(c.chave);
    l.cdComissao = c.cdComissao;
    l.dtEmissao = c.dtEmissao;
    l.dsUf = QStringLiteral("SE");
    l.nrParcelas = 1;
    l.vlValor = c.vlValor;
    l.cdTipo = c.cdTipo;
    l.cdImpresso = QStringLiteral("N");
    l.vlDesconto = zv::Currency();
    l.vlAcrescimo = zv::Currency();
    l.dsObs = c.dsObs;
    return l;
}

TParcelaConta parcelaCredito(const TDAOContas::TCreditoDevolucao& c)
{
    // Mirrors the header in a single instalment due on the issue date. Its document number is
    // cdComissao as text, so 42 becomes "42".
    TParcelaConta p;
    p.nrParcela = 1;
    p.dsDocumento = QString::number(c.cdComissao);
    p.vlValor = c.vlValor;
    p.vlAmortizado = c.vlAmortizado;
    p.dtVencimento = c.dtEmissao;
    p.dsObservacao = QStringLiteral("Crédito");
    return p;
}

} // namespace

void TDAOContas::insereCredito(const QSqlDatabase& db, const TCreditoDevolucao& c)
{
    static const QStringList colunas = {QStringLiteral("cdComissao"), QStringLiteral("dtEmissao"),   QStringLiteral("dsUf"),
                                        QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),     QStringLiteral("cdTipo"),
                                        QStringLiteral("cdImpresso"), QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo"),
                                        QStringLiteral("dsObs")};
    TDAOLancto::insere(db, linhaCredito(c), colunas);
    // The header is written first and then the instalment under the same key, so that neither is
    // left alone while the caller's transaction holds.
    insereParcela(db, c.chave, parcelaCredito(c));
}

std::optional<TDAOContas::TCreditoDevolucao> TDAOContas::leCredito(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // A launch with a cdConvenio other than 0, or with dsCancelado filled, is not read as a
    // credit. It gives the same empty answer as a launch that does not exist.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdComissao, dtEmissao, vlValor, cdTipo, COALESCE(dsObs, '') FROM Lancto") + kOnde +
                               QStringLiteral(" AND COALESCE(cdConvenio, 0) = 0 AND COALESCE(dsCancelado, '') = ''"));
    chave(q, c).executa();
    if (!q.proxima())
        return std::nullopt;
    // vlAmortizado is not read, as it lives in Parcela and not in the header; it stays at the
    // struct's initial value and does not show how much was used.
    TCreditoDevolucao r;
    r.chave = c;
    r.cdComissao = q.valor(0).toInt();
    r.dtEmissao = zv::db::momentoDe(q.valor(1)).date();
    r.vlValor = zv::Currency::deVariant(q.valor(2));
    r.cdTipo = q.valor(3).toInt();
    r.dsObs = q.valor(4).toString();
    return r;
}

int TDAOContas::alteraCredito(const QSqlDatabase& db, const TChaveDocumento& original, const TCreditoDevolucao& c)
{
    // The person is part of the key, so the whole document moves before the row can be found under
    // the new one. With the same person the move is skipped; a move that finds no header ends here
    // with 0.
    if (original.cdPessoa != c.chave.cdPessoa && mudaPessoa(db, original, c.chave.cdPessoa) == 0)
        return 0;
    TCreditoDevolucao novo = c;
    // Number and status come from the original and only the person from c, so a different number
    // in c does not renumber the credit.
    novo.chave = original;
    novo.chave.cdPessoa = c.chave.cdPessoa;
    // vlDesconto and vlAcrescimo are written by insereCredito but are missing here, so the header
    // keeps the stored ones.
    static const QStringList colunas = {QStringLiteral("cdComissao"), QStringLiteral("dtEmissao"), QStringLiteral("dsUf"),
                                        QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),   QStringLiteral("cdTipo"),
                                        QStringLiteral("cdImpresso"), QStringLiteral("dsObs")};
    const int n = TDAOLancto::altera(db, linhaCredito(novo), colunas);
    // The instalment follows only if the header was found. vlAmortizado is not among its columns,
    // so the part of the credit already used is preserved.
    if (n > 0)
        TDAOParcela::altera(db, linhaParcelaConta(novo.chave, parcelaCredito(novo)),
                            {QStringLiteral("dsDocumento"), QStringLiteral("vlValor"), QStringLiteral("dtVencimento"),
                             QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"), QStringLiteral("dsObservacao")});
    return n;
}

int TDAOContas::apagaCredito(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // Cash rows and the instalment go along with the header. The amount already used is not
    // checked here, so that decision belongs to the caller.
    return apagaDocumento(db, chave);
}
