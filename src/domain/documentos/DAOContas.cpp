#include "domain/documentos/DAOContas.h"

#include "domain/documentos/DAOParcela.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"

#include <QXmlStreamWriter>
#include <optional>

namespace {

QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant codigoOuNulo(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
}

zv::db::Consulta& chave(zv::db::Consulta& q, const TChaveDocumento& c)
{
    return q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus);
}

const QString kOnde = QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS");

// What the account screens rewrite of an instalment: all but its key and the amount received.
const QStringList& colunasAlteradas()
{
    static const QStringList c = {QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"),
                                  QStringLiteral("dsObservacao"), QStringLiteral("vlValor"),  QStringLiteral("dtPagamento"),
                                  QStringLiteral("dtVencimento")};
    return c;
}

// The key and the header columns every new launch writes, receivable or payable (the date of the
// goods' exit or entry goes by the statement's own name).
zv::db::Consulta& cabecalhoNovo(zv::db::Consulta& q, const TCabecalhoConta& c)
{
    return chave(q, c.chave)
        .param(QStringLiteral("EMISSAO"), dataOuNulo(c.dtEmissao))
        .param(QStringLiteral("PARCELAS"), c.nrParcelas)
        .param(QStringLiteral("VALOR"), c.vlValor.paraVariant())
        .param(QStringLiteral("DESCONTO"), c.vlDesconto.paraVariant())
        .param(QStringLiteral("ACRESCIMO"), c.vlAcrescimo.paraVariant())
        .param(QStringLiteral("TIPO"), codigoOuNulo(c.cdTipo))
        .param(QStringLiteral("UF"), c.dsUf.left(2))
        .param(QStringLiteral("CONVENIO"), codigoOuNulo(c.cdConvenio))
        .param(QStringLiteral("USUARIO"), c.dsUsuario.left(30))
        .param(QStringLiteral("ALTERACAO"), dataOuNulo(c.dtAlteracao))
        .param(QStringLiteral("BASEICMS"), c.nrBaseCalculoIcms.paraVariant())
        .param(QStringLiteral("VALORICMS"), c.nrValorIcms.paraVariant())
        .param(QStringLiteral("BASESUB"), c.nrBaseIcmsSub.paraVariant())
        .param(QStringLiteral("ICMSSUB"), c.nrIcmsSub.paraVariant())
        .param(QStringLiteral("PRODUTOS"), c.vlvalorProd.paraVariant())
        .param(QStringLiteral("SERIE"), c.dsSerie.left(3))
        .param(QStringLiteral("IPI"), c.vlIpi_Nota.paraVariant())
        .param(QStringLiteral("DESPESAS"), c.vlDesPAcessorias.paraVariant());
}

// A statement on the document's rows (its WHERE ends in kOnde), with the instalment number or count
// as :NUMERO when given, run bound to the key.
void executaNaChave(zv::db::Consulta& q, const TChaveDocumento& c, std::optional<int> numero)
{
    chave(q, c);
    if (numero)
        q.param(QStringLiteral("NUMERO"), *numero);
    q.executa();
}

// A write on the document's rows: the rows it touched.
int executaNaChave(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c, std::optional<int> numero = {})
{
    zv::db::Consulta q(db, sql);
    executaNaChave(q, c, numero);
    return q.linhasAfetadas();
}

// Whether a query on the document's rows finds one.
bool existeNaChave(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c, std::optional<int> numero = {})
{
    zv::db::Consulta q(db, sql);
    executaNaChave(q, c, numero);
    return q.proxima();
}

// Instalment columns in the order the change data lists them; money and dates by kind.
enum class TipoColuna { Texto, Inteiro, Dinheiro, Data };
struct ColunaParcela {
    const char* nome;
    TipoColuna tipo;
};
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
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, nrParcelas, vlValor, vlDesconto, vlAcrescimo,"
        " cdTipo, dsUf, cdComissao, cdConvenio, cdCobranca, dsUsuario, dtAlteracao, nrBaseCalculoIcms, nrValorIcms,"
        " nrBaseIcmsSub, nrIcmsSub, vlvalorProd, dsSerie, vlIpi_Nota, vlDesPAcessorias, Dt_Efefiva_E_S)"
        " VALUES (:LANCAMENTO, :PESSOA, :STATUS, :EMISSAO, :PARCELAS, :VALOR, :DESCONTO, :ACRESCIMO, :TIPO, :UF,"
        " :COMISSAO, :CONVENIO, :COBRANCA, :USUARIO, :ALTERACAO, :BASEICMS, :VALORICMS, :BASESUB, :ICMSSUB, :PRODUTOS,"
        " :SERIE, :IPI, :DESPESAS, :SAIDA)"));
    cabecalhoNovo(q, c)
        .param(QStringLiteral("COMISSAO"), codigoOuNulo(c.cdComissao))
        .param(QStringLiteral("COBRANCA"), codigoOuNulo(c.cdCobranca))
        .param(QStringLiteral("SAIDA"), dataOuNulo(c.dtSaida))
        .executa();
}

int TDAOContas::alteraLancto(const QSqlDatabase& db, const TCabecalhoConta& c)
{
    zv::db::Consulta q(db, QStringLiteral(
        "UPDATE Lancto SET cdTipo = :TIPO, cdComissao = :COMISSAO, cdCobranca = :COBRANCA, dsUsuario = :USUARIO,"
        " dtAlteracao = :ALTERACAO, vlValor = :VALOR, nrParcelas = :PARCELAS, dtEmissao = :EMISSAO,"
        " Dt_Efefiva_E_S = :SAIDA, vlDesconto = :DESCONTO, vlAcrescimo = :ACRESCIMO") + kOnde);
    chave(q, c.chave)
        .param(QStringLiteral("TIPO"), codigoOuNulo(c.cdTipo))
        .param(QStringLiteral("COMISSAO"), codigoOuNulo(c.cdComissao))
        .param(QStringLiteral("COBRANCA"), codigoOuNulo(c.cdCobranca))
        .param(QStringLiteral("USUARIO"), c.dsUsuario.left(30))
        .param(QStringLiteral("ALTERACAO"), dataOuNulo(c.dtAlteracao))
        .param(QStringLiteral("VALOR"), c.vlValor.paraVariant())
        .param(QStringLiteral("PARCELAS"), c.nrParcelas)
        .param(QStringLiteral("EMISSAO"), dataOuNulo(c.dtEmissao))
        .param(QStringLiteral("SAIDA"), dataOuNulo(c.dtSaida))
        .param(QStringLiteral("DESCONTO"), c.vlDesconto.paraVariant())
        .param(QStringLiteral("ACRESCIMO"), c.vlAcrescimo.paraVariant())
        .executa();
    return q.linhasAfetadas();
}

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
    return TDAOParcela::altera(db, linhaParcelaConta(c, p), colunasAlteradas());
}

int TDAOContas::apagaAbertasAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    return executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde +
                                  QStringLiteral(" AND nrParcelas > :NUMERO AND dtPagamento IS NULL"),
                          c, quantidade);
}

int TDAOContas::alteraParcelaQuitada(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p)
{
    return TDAOParcela::altera(
        db, linhaParcelaConta(c, p),
        {QStringLiteral("dtVencimento"), QStringLiteral("dtPagamento"), QStringLiteral("dsObservacao"),
         QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto")},
        QStringLiteral(" AND dtPagamento IS NOT NULL AND COALESCE(vlValor, 0) + COALESCE(vlAcrescimo, 0) - "
                       "COALESCE(vlDesconto, 0) = COALESCE(vlAmortizado, 0)"));
}

int TDAOContas::apagaParcelaAberta(const QSqlDatabase& db, const TChaveDocumento& c, int nrParcela)
{
    return executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde +
                                  QStringLiteral(" AND nrParcelas = :NUMERO AND dtPagamento IS NULL"),
                          c, nrParcela);
}

bool TDAOContas::existeParcela(const QSqlDatabase& db, const TChaveDocumento& c, int nrParcela)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde + QStringLiteral(" AND nrParcelas = :NUMERO"), c,
                         nrParcela);
}

bool TDAOContas::temAmortizadaAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde +
                                 QStringLiteral(" AND nrParcelas > :NUMERO AND COALESCE(vlAmortizado, 0) > 0"),
                         c, quantidade);
}

int TDAOContas::apagaParcelasAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    return executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde + QStringLiteral(" AND nrParcelas > :NUMERO"), c,
                          quantidade);
}

int TDAOContas::apagaParcelas(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde, c);
}

int TDAOContas::apagaParcelasSemPagamento(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde +
                                  QStringLiteral(" AND dtPagamento IS NULL AND COALESCE(vlAmortizado, 0) = 0"),
                          c);
}

int TDAOContas::apagaDocumento(const QSqlDatabase& db, const TChaveDocumento& c)
{
    executaNaChave(db, QStringLiteral("DELETE FROM Caixa") + kOnde, c);
    executaNaChave(db, QStringLiteral("DELETE FROM Parcela") + kOnde, c);
    return executaNaChave(db, QStringLiteral("DELETE FROM Lancto") + kOnde, c);
}

bool TDAOContas::existeLancto(const QSqlDatabase& db, const TChaveDocumento& c)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Lancto") + kOnde, c);
}

bool TDAOContas::existeLanctoNoCentro(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipo,
                                      const QString& dsStatus)
{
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
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Parcela").arg(colunas.join(QStringLiteral(", "))) + kOnde +
                               QStringLiteral(" ORDER BY nrParcelas, dsDocumento"));
    chave(q, c).executa();
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("Root"));
    while (q.proxima()) {
        w.writeStartElement(QStringLiteral("row"));
        int i = 0;
        for (const ColunaParcela& col : kColunasParcela) {
            const QVariant v = q.valor(i++);
            if (v.isNull())
                continue;
            QString texto;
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
    w.writeEndElement();
    return xml;
}

int TDAOContas::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& c, int novaPessoa)
{
    auto muda = [&](const QString& tabela) {
        zv::db::Consulta q(db, QStringLiteral("UPDATE %1 SET cdPessoa = :NOVA").arg(tabela) + kOnde);
        chave(q, c).param(QStringLiteral("NOVA"), novaPessoa).executa();
        return q.linhasAfetadas();
    };
    const int cabecalhos = muda(QStringLiteral("Lancto"));
    if (cabecalhos == 0)
        return 0;
    muda(QStringLiteral("Parcela"));
    muda(QStringLiteral("IteLcto"));
    muda(QStringLiteral("Caixa"));
    return cabecalhos;
}

int TDAOContas::mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& c, int cartaoAtual, int novoCartao,
                             const QDate& emissao)
{
    // The card owes the document instead of the person: the key's person stays, the card is matched.
    QString sql = QStringLiteral("UPDATE Lancto SET cdConvenio = :NOVO WHERE cdConvenio = :ATUAL"
                                 " AND dsLancamento = :LANCAMENTO AND dsStatus = :STATUS");
    if (emissao.isValid())
        sql += QStringLiteral(" AND dtEmissao = :EMISSAO");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("NOVO"), novoCartao)
        .param(QStringLiteral("ATUAL"), cartaoAtual)
        .param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("STATUS"), c.dsStatus);
    if (emissao.isValid())
        q.param(QStringLiteral("EMISSAO"), emissao);
    q.executa();
    return q.linhasAfetadas();
}

QString TDAOContas::lanctoVinculado(const QSqlDatabase& db, const TChaveDocumento& c)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento_1 FROM Lancto") + kOnde);
    chave(q, c).executa();
    return q.proxima() ? q.valor(0).toString().trimmed() : QString();
}

int TDAOContas::mudaPessoaNotaConsumidor(const QSqlDatabase& db, const QString& dsLancamento, int pessoaAtual,
                                         int novaPessoa)
{
    const TChaveDocumento nota{dsLancamento, pessoaAtual, QStringLiteral("E")};
    const bool ehNota = !zv::db::escalar(db, QStringLiteral("SELECT dsLancamento FROM Lancto") + kOnde +
                                                 QStringLiteral(" AND dsCancelado = 'D' AND dsModelo = '65'"),
                                         {{"LANCAMENTO", nota.dsLancamento}, {"PESSOA", nota.cdPessoa},
                                          {"STATUS", nota.dsStatus}})
                             .isNull();
    return ehNota ? mudaPessoa(db, nota, novaPessoa) : 0;
}

int TDAOContas::mudaClienteOrcamento(const QSqlDatabase& db, int nrOrcamento, const QVariant& clienteAtual, int novoCliente)
{
    if (clienteAtual.isNull())
        return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdCliente = :NOVO WHERE nrOrcamento = :NUMERO"),
                               {{"NOVO", novoCliente}, {"NUMERO", nrOrcamento}});
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdCliente = :NOVO WHERE nrOrcamento = :NUMERO"
                                              " AND cdCliente = :ATUAL"),
                           {{"NOVO", novoCliente}, {"NUMERO", nrOrcamento}, {"ATUAL", clienteAtual.toInt()}});
}

QVariant TDAOContas::orcamentoDaVenda(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nrOrcamento FROM Orcamento WHERE dsLancamento_1 = :LANCAMENTO"),
                           {{"LANCAMENTO", dsLancamento}});
}

namespace {

QVariant textoOuNulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

void TDAOContas::insereLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p)
{
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, nrParcelas, vlValor, vlDesconto, vlAcrescimo,"
        " cdTipo, dsUf, dsUsuario, dtAlteracao, dsLancamento_1, dsDocContabil, Dt_Efefiva_E_S, vlFreteConhecimento,"
        " nrBaseCalculoIcms, nrValorIcms, nrBaseIcmsSub, nrIcmsSub, vlFrete, vlvalorProd, dsSerie, vlIpi_Nota,"
        " vlDesPAcessorias, cdConvenio, cdPaciente, dsCFOP, dsModelo)"
        " VALUES (:LANCAMENTO, :PESSOA, :STATUS, :EMISSAO, :PARCELAS, :VALOR, :DESCONTO, :ACRESCIMO, :TIPO, :UF, :USUARIO,"
        " :ALTERACAO, :CONHECIMENTO, :CONTABIL, :ENTRADA, :VLCONHECIMENTO, :BASEICMS, :VALORICMS, :BASESUB, :ICMSSUB,"
        " :FRETE, :PRODUTOS, :SERIE, :IPI, :DESPESAS, :CONVENIO, :TRANSPORTADORA, :CFOP, :MODELO)"));
    cabecalhoNovo(q, c)
        .param(QStringLiteral("CONHECIMENTO"), textoOuNulo(p.dsLancamento_1.left(12)))
        .param(QStringLiteral("CONTABIL"), p.dsDocContabil.left(1))
        .param(QStringLiteral("ENTRADA"), dataOuNulo(c.dtSaida))
        .param(QStringLiteral("VLCONHECIMENTO"), p.vlFreteConhecimento.paraVariant())
        .param(QStringLiteral("FRETE"), p.vlFrete.paraVariant())
        .param(QStringLiteral("TRANSPORTADORA"), codigoOuNulo(p.cdPaciente))
        .param(QStringLiteral("CFOP"), textoOuNulo(p.dsCFOP.left(4)))
        .param(QStringLiteral("MODELO"), textoOuNulo(p.dsModelo.left(2)))
        .executa();
}

int TDAOContas::alteraLanctoPagar(const QSqlDatabase& db, const TCabecalhoConta& c, const TComplementoPagar& p)
{
    const bool transportadora = !p.cdPaciente.isNull() && p.cdPaciente.isValid();
    zv::db::Consulta q(db, QStringLiteral(
        "UPDATE Lancto SET cdTipo = :TIPO, dsUsuario = :USUARIO, dtEmissao = :EMISSAO, Dt_Efefiva_E_S = :ENTRADA,"
        " dtAlteracao = :ALTERACAO, dsLancamento_1 = :CONHECIMENTO, dsDocContabil = :CONTABIL, nrParcelas = :PARCELAS,"
        " vlFreteConhecimento = :VLCONHECIMENTO, vlDesconto = :DESCONTO, vlAcrescimo = :ACRESCIMO") +
        (transportadora ? QStringLiteral(", cdPaciente = :TRANSPORTADORA") : QString()) + kOnde);
    chave(q, c.chave)
        .param(QStringLiteral("TIPO"), codigoOuNulo(c.cdTipo))
        .param(QStringLiteral("USUARIO"), c.dsUsuario.left(30))
        .param(QStringLiteral("EMISSAO"), dataOuNulo(c.dtEmissao))
        .param(QStringLiteral("ENTRADA"), dataOuNulo(c.dtSaida))
        .param(QStringLiteral("ALTERACAO"), dataOuNulo(c.dtAlteracao))
        .param(QStringLiteral("CONHECIMENTO"), textoOuNulo(p.dsLancamento_1.left(12)))
        .param(QStringLiteral("CONTABIL"), p.dsDocContabil.left(1))
        .param(QStringLiteral("PARCELAS"), c.nrParcelas)
        .param(QStringLiteral("VLCONHECIMENTO"), p.vlFreteConhecimento.paraVariant())
        .param(QStringLiteral("DESCONTO"), c.vlDesconto.paraVariant())
        .param(QStringLiteral("ACRESCIMO"), c.vlAcrescimo.paraVariant());
    if (transportadora)
        q.param(QStringLiteral("TRANSPORTADORA"), p.cdPaciente.toInt());
    q.executa();
    return q.linhasAfetadas();
}

int TDAOContas::alteraParcelaSemBaixaNova(const QSqlDatabase& db, const TChaveDocumento& c, const TParcelaConta& p,
                                          zv::Currency amortizado)
{
    return TDAOParcela::altera(db, linhaParcelaConta(c, p), colunasAlteradas(),
                               QStringLiteral(" AND %1 = CAST(:AMORTIZADO AS NUMERIC(19,4))")
                                   .arg(SqlLoja::arredonda(QStringLiteral("COALESCE(vlAmortizado, 0)"), 2)),
                               {{QStringLiteral("AMORTIZADO"), amortizado.paraVariant()}});
}

bool TDAOContas::temBaixaAcima(const QSqlDatabase& db, const TChaveDocumento& c, int quantidade)
{
    return existeNaChave(db, QStringLiteral("SELECT 1 FROM Parcela") + kOnde +
                                 QStringLiteral(" AND nrParcelas > :NUMERO AND (COALESCE(vlAmortizado, 0) > 0"
                                                " OR dtPagamento IS NOT NULL)"),
                         c, quantidade);
}
