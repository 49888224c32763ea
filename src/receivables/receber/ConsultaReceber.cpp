#include "receivables/receber/ConsultaReceber.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Relogio.h"
#include "receivables/contas/ParcelasConta.h"

#include <QFont>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zv::receber {

namespace {

struct Coluna {
    const char* campo;
    const char* titulo;
    enum Tipo { Texto, Dinheiro, Data } tipo;
};

// The shown columns in their designed order.
const Coluna kVisiveis[] = {
    {"Lançamento", "Lançamento", Coluna::Texto}, {"Documento", "Documento", Coluna::Texto},
    {"Devedor", "Devedor", Coluna::Texto},       {"Vencimento", "Vencimento", Coluna::Data},
    {"Saldo", "Saldo", Coluna::Dinheiro},        {"Acrésc", "Acrésc", Coluna::Dinheiro},
    {"Desco", "Desco", Coluna::Dinheiro},        {"Amortizado", "Amortizado", Coluna::Dinheiro},
    {"Pagamento", "Pagamento", Coluna::Data},    {"NF", "NF", Coluna::Texto},
    {"Valor", "Valor", Coluna::Dinheiro},        {"dsBoleto", "N°Boleto", Coluna::Texto},
    {"Parcela", "Parcela", Coluna::Texto},       {"Emissão", "Emissão", Coluna::Data},
    {"dsCFOP", "dsCFOP", Coluna::Texto},         {"vlAcrescimo_1", "vlAcrescimo_1", Coluna::Dinheiro},
    {"vlDesconto_1", "vlDesconto_1", Coluna::Dinheiro}, {"Cent_Custo_1", "Cent_Custo_1", Coluna::Texto},
    {"dsDocContabil", "dsDocContabil", Coluna::Texto}, {"vlDesPAcessorias", "vlDesPAcessorias", Coluna::Dinheiro},
    {"dtEfetiva", "dtEfetiva", Coluna::Data},    {"apelido", "apelido", Coluna::Texto},
};

const Coluna* colunaVisivel(const QString& campo)
{
    for (const Coluna& c : kVisiveis)
        if (QString::fromUtf8(c.campo).compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

QStringList colunasVisiveisReceber()
{
    QStringList r;
    for (const Coluna& c : kVisiveis)
        r << QString::fromUtf8(c.campo);
    return r;
}

QString campoColunaReceber(const QString& campo)
{
    const Coluna* c = colunaVisivel(campo);
    return c ? QString::fromUtf8(c->campo) : campo;
}

QString tituloColunaReceber(const QString& campo)
{
    const Coluna* c = colunaVisivel(campo);
    return c ? QString::fromUtf8(c->titulo) : campo;
}

bool temCriterio(const FiltroReceber& f, bool todosDevedores)
{
    // By due date or by issue date the dates are the criterion (a debtor chosen narrows it).
    return !f.pesquisa.trimmed().isEmpty() || !f.cdPessoa.isNull() || todosDevedores || f.ordem == oVencimento
           || f.ordem == oEmissao;
}

namespace {

// The instalment's document: Lancto L joined to Parcela P by its whole key.
const char* const kChaveDocumento = "L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus";

// The joins that follow the document L (cost centre T, debtor D, D's person sheet F).
QString juncoesDocumento(const FiltroReceber& f)
{
    // Under the card filter the card (cdConvenio) is the debtor shown; otherwise the customer.
    return QStringLiteral(" LEFT JOIN TpLancto T ON T.cdTipo = L.cdTipo"
                          " INNER JOIN Pessoa D ON D.cdPessoa = %1"
                          " LEFT JOIN P_Fisica F ON F.cdPessoa = D.cdPessoa")
        .arg(f.cartao ? QStringLiteral("L.cdConvenio") : QStringLiteral("L.cdPessoa"));
}

// The list's filters over P, L, T, D and F (conditions joined by AND), with their bound values.
SqlReceber filtrosReceber(const FiltroReceber& f)
{
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    SqlReceber r;
    // A document whose cost centre is not registered is listed all the same.
    r.sql = QStringLiteral("(T.dsStatus = 'C' OR T.cdTipo IS NULL) AND L.dsCancelado IS NULL");
    if (f.cartao)
        r.sql += QStringLiteral(" AND L.cdConvenio IS NOT NULL");
    else
        r.sql += QStringLiteral(" AND L.cdConvenio IS NULL AND D.Ser IN ('C', 'I')");
    r.sql += f.credito ? QStringLiteral(" AND L.dsStatus = 'Y'") : QStringLiteral(" AND L.dsStatus <> 'Y'");
    if (!f.cdCusto.isNull()) {
        r.sql += QStringLiteral(" AND L.cdTipo = :CUSTO");
        r.valores.insert(QStringLiteral("CUSTO"), f.cdCusto.toInt());
    }
    switch (f.situacao) {
    case sAReceber: r.sql += QStringLiteral(" AND %1 > 0").arg(saldo); break;
    case sParcial:
        r.sql += QStringLiteral(" AND COALESCE(P.vlAmortizado, 0) > 0 AND P.dtPagamento IS NULL AND %1 > 0").arg(saldo);
        break;
    case sRecebidas: r.sql += QStringLiteral(" AND %1 <= 0").arg(saldo); break;
    default: break;
    }

    const QString texto = f.pesquisa.trimmed();
    auto periodo = [&](const QString& coluna) {
        if (!f.inicial.isValid() || !f.final.isValid())
            return;
        r.sql += QStringLiteral(" AND %1 BETWEEN :INICIAL AND :FINAL").arg(coluna);
        r.valores.insert(QStringLiteral("INICIAL"), f.inicial);
        r.valores.insert(QStringLiteral("FINAL"), f.final);
    };
    auto comTexto = [&](const QString& condicao, const QVariant& valor) {
        r.sql += QStringLiteral(" AND ") + condicao;
        r.valores.insert(QStringLiteral("PESQUISA"), valor);
    };
    // The launch, document and slip modes take the text with its own wildcards (the launch mode
    // starts the box with "%"); the notes and the nickname hold the text anywhere.
    auto busca = [&](const QString& coluna, zv::db::Busca modo) {
        const auto filtro = zv::db::filtroTexto(coluna, QStringLiteral("PESQUISA"), texto, modo);
        comTexto(filtro.sql, filtro.valor);
    };
    switch (f.ordem) {
    case oTodos: break;
    case oEmissao: periodo(QStringLiteral("L.dtEmissao")); break;
    case oLancamento: busca(QStringLiteral("L.dsLancamento"), zv::db::Busca::PadraoComecaCom); break;
    case oDocumento: busca(QStringLiteral("P.dsDocumento"), zv::db::Busca::PadraoComecaCom); break;
    case oObservacao: busca(QStringLiteral("P.dsObservacao"), zv::db::Busca::Contem); break;
    case oBoleto: busca(QStringLiteral("P.dsBoleto"), zv::db::Busca::PadraoComecaCom); break;
    case oApelido: busca(QStringLiteral("F.dsNaturalidade"), zv::db::Busca::Contem); break;
    case oSaldo:
        try {
            // The key filter turns a typed thousands point into a comma ("12.345,67" arrives
            // "12,345,67"): every comma but the last one separates thousands.
            QString valor = texto;
            if (valor.count(QLatin1Char(',')) > 1) {
                const qsizetype ultima = valor.lastIndexOf(QLatin1Char(','));
                valor = valor.left(ultima).remove(QLatin1Char(',')) + valor.mid(ultima);
            }
            comTexto(QStringLiteral("%1 = CAST(:PESQUISA AS NUMERIC(19,4))").arg(saldo), zv::Currency::deTexto(valor).paraVariant());
        } catch (const std::exception&) {
            r.sql += QStringLiteral(" AND 1 = 0");
        }
        break;
    default: break;
    }
    if (f.ordem != oTodos && f.ordem != oEmissao)
        periodo(QStringLiteral("P.dtVencimento"));
    if (!f.cdPessoa.isNull()) {
        r.sql += QStringLiteral(" AND D.cdPessoa = :DEVEDOR");
        r.valores.insert(QStringLiteral("DEVEDOR"), f.cdPessoa.toInt());
    }
    return r;
}

// FROM and WHERE of the list and of its totals, with their bound values.
SqlReceber condicoesReceber(const FiltroReceber& f)
{
    SqlReceber r = filtrosReceber(f);
    r.sql = QStringLiteral(" FROM Parcela P INNER JOIN Lancto L ON ") + QLatin1String(kChaveDocumento) + juncoesDocumento(f)
        + QStringLiteral(" WHERE ") + r.sql;
    return r;
}

} // namespace

SqlReceber montaConsultaReceber(const FiltroReceber& f)
{
    // The shown columns and the keys the screen reads (the document's own fields come with
    // documentoReceber when a row is shown).
    SqlReceber r;
    if (f.ordem == oCliente && f.cartao) {
        r = condicoesReceber(f);
    } else {
        // The page's instalments are chosen first, walking the due-date index (by debtor: the
        // debtor's name, the instalment's own person outside the card list, first), with the
        // document's filters as an existence test; only they are joined then. (Joined first, the
        // engine misjudges the three-column join as a handful of rows and sorts the whole list for
        // every page.) The documents, cost centres and people are found by their keys, so the rows
        // are those of the plain join.
        const bool porDevedor = f.ordem == oCliente;
        r = filtrosReceber(f);
        r.sql = QStringLiteral(" FROM (SELECT %1 FROM Parcela P").arg(zv::db::colunasDe(QStringLiteral("Parcela"), QStringLiteral("P")))
            + (porDevedor ? QStringLiteral(" INNER JOIN Pessoa DP ON DP.cdPessoa = P.cdPessoa") : QString())
            + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Lancto L") + juncoesDocumento(f)
            + QStringLiteral(" WHERE ") + QLatin1String(kChaveDocumento) + QStringLiteral(" AND ") + r.sql
            + QStringLiteral(") ORDER BY ") + (porDevedor ? QStringLiteral("zv_ordem(DP.nmPessoa), DP.cdPessoa, ") : QString())
            + QStringLiteral("P.dtVencimento NULLS FIRST, P.dsLancamento, P.nrParcelas NULLS FIRST, P.cdPessoa, P.dsStatus, P.dsDocumento "
                             "LIMIT :zv_limite) P INNER JOIN Lancto L ON ")
            + QLatin1String(kChaveDocumento) + juncoesDocumento(f);
    }
    r.sql = QStringLiteral(
        "SELECT L.dsLancamento AS Lançamento, P.dsDocumento AS Documento, D.nmPessoa AS Devedor,"
        " P.dtVencimento AS Vencimento, %1 AS Saldo, P.vlAcrescimo AS Acrésc, P.vlDesconto AS Desco,"
        " COALESCE(P.vlAmortizado, 0) + COALESCE(P.vlDesconto, 0) AS Amortizado, P.dtPagamento AS Pagamento,"
        " L.dsLancamento_1 AS NF, COALESCE(P.vlValor, 0) + COALESCE(P.vlAcrescimo, 0) AS Valor, P.dsBoleto AS dsBoleto,"
        " P.nrParcelas AS Parcela, L.dtEmissao AS Emissão, L.dsCFOP AS dsCFOP, L.vlAcrescimo AS vlAcrescimo_1,"
        " L.vlDesconto AS vlDesconto_1, T.dsCusto AS Cent_Custo_1, L.dsDocContabil AS dsDocContabil,"
        " L.vlDesPAcessorias AS vlDesPAcessorias, L.Dt_Efefiva_E_S AS dtEfetiva, F.dsNaturalidade AS apelido,"
        " D.cdPessoa AS cdPessoa, L.dsStatus AS Status, L.cdConvenio AS cdConvenio, P.cdPessoa AS cdPessoaParcela")
                .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")))
        + r.sql;
    // Ties broken by the instalment's whole key: the same order on both engines and page after page.
    const QString chave = QStringLiteral(", P.cdPessoa, P.dsStatus, P.dsDocumento");
    r.sql += (f.ordem == oCliente ? QStringLiteral(" ORDER BY zv_ordem(D.nmPessoa), D.cdPessoa, P.dtVencimento NULLS FIRST, L.dsLancamento, P.nrParcelas NULLS FIRST")
                                  : QStringLiteral(" ORDER BY P.dtVencimento NULLS FIRST, L.dsLancamento, P.nrParcelas NULLS FIRST"))
             + chave;
    return r;
}

SqlReceber montaTotaisReceber(const FiltroReceber& f)
{
    SqlReceber r = condicoesReceber(f);
    r.sql = QStringLiteral("SELECT COUNT(*), SUM(%1), SUM(COALESCE(P.vlValor, 0) + COALESCE(P.vlAcrescimo, 0))")
                .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")))
        + r.sql;
    return r;
}

TotaisReceber totaisReceber(const QSqlDatabase& db, const FiltroReceber& f)
{
    const SqlReceber s = montaTotaisReceber(f);
    zv::db::Consulta q(db, s.sql);
    for (auto it = s.valores.begin(); it != s.valores.end(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    TotaisReceber t;
    if (q.proxima()) {
        t.linhas = q.valor(0).toLongLong();
        t.saldo = zv::Currency::deVariant(q.valor(1));
        t.valor = zv::Currency::deVariant(q.valor(2));
    }
    return t;
}

QSqlRecord documentoReceber(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT T.dsCusto AS Cent_Custo, L.vlAcrescimo AS Acréscimo, L.vlDesconto AS Desconto, L.vlValor AS Valor_Lancto,"
        " L.cdComissao AS cdComissao, L.dsUsuario AS dsUsuario, L.cdCobranca AS cdCobranca, L.dtAlteracao AS dtAlteracao,"
        " L.nrBaseCalculoIcms AS nrBaseCalculoICMS, L.nrValorIcms AS nrValorICMS, L.nrBaseIcmsSub AS nrBaseICMSSub,"
        " L.nrIcmsSub AS nrICMSSub, L.vlFrete AS vlFrete, L.nrFrete AS nrFrete, L.vlvalorProd AS vlValorProd,"
        " L.dsSerie AS dsSerie, L.dsModelo AS dsModelo, L.vlIpi_Nota AS vlIPI_NOTA, L.nrParcelas AS QtdParcelas,"
        " L.dtEmissao AS Emissão, L.Dt_Efefiva_E_S AS dtEfetiva, L.dsCFOP AS dsCFOP, L.vlDesPAcessorias AS vlDesPAcessorias,"
        " COALESCE(L.nrVersao, 0) AS nrVersao"
        " FROM Lancto L LEFT JOIN TpLancto T ON T.cdTipo = L.cdTipo"
        " WHERE L.dsLancamento = :LANCAMENTO AND L.cdPessoa = :PESSOA AND L.dsStatus = :STATUS"));
    q.executa({{"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}, {"STATUS", dsStatus}});
    return q.proxima() ? q.registro() : QSqlRecord();
}

void ModeloReceber::carrega(const QSqlDatabase& db, const FiltroReceber& f)
{
    m_linhaAtual = -1;
    carregaPagina(db, montaConsultaReceber(f));
}

void ModeloReceber::defineLinhaAtual(int linha)
{
    const int antes = m_linhaAtual;
    m_linhaAtual = linha;
    for (int l : {antes, linha})
        if (l >= 0 && l < rowCount() && columnCount() > 0)
            Q_EMIT dataChanged(index(l, 0), index(l, columnCount() - 1), {Qt::FontRole});
}

QVariant ModeloReceber::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid())
        return {};
    if (role == Qt::ForegroundRole)
        return corLinha(idx.row());
    if (role == Qt::FontRole) {
        if (idx.row() != m_linhaAtual)
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    const QVariant v = QSqlQueryModel::data(idx, role);
    if (role != Qt::DisplayRole || v.isNull())
        return v;
    const int tipo = std::size_t(idx.column()) < m_tipos.size() ? m_tipos[std::size_t(idx.column())] : -1;
    if (tipo == Coluna::Dinheiro)
        return zv::Currency::deVariant(v).formata(2);
    if (tipo == Coluna::Data) {
        const QDate d = zv::db::momentoDe(v).date();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return v;
}

void ModeloReceber::colunasCarregadas()
{
    m_tipos.assign(std::size_t(columnCount()), -1);
    for (int c = 0; c < columnCount(); ++c)
        if (const Coluna* col = colunaVisivel(nomeCampo(c)))
            m_tipos[std::size_t(c)] = col->tipo;
}

QVariant ModeloReceber::headerData(int secao, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return tituloColunaReceber(nomeCampo(secao));
    return QSqlQueryModel::headerData(secao, o, role);
}

} // namespace zv::receber
