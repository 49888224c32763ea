/*
 * Reads customers and their open instalments, keeps the marks made on them and records a print.
 * carrega fills m_linhas and resets the running count, amount and due date; alterna then updates
 * these one line at a time, and marcadas hands out the marked lines for gravaImpressao. Each line
 * also carries the state it was listed with, which gravaImpressao has checked before it writes.
 */
#include "slips/preimpresso/ModeloBloquete.h"

#include "domain/boleto/DAOParcelaBoleto.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/forms/TelaMdi.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"

using zv::db::Consulta;

namespace zv::boletos {

namespace {

// Cuts digitos into the given lengths and puts a separator after a group only when more characters
// follow. With parts 3, 3, 3, 2 and separators ..- the input 1234567 gives 123.456.7 and 123456
// gives 123.456. Characters beyond the last group are dropped.
QString mascaraDocumento(const QString& digitos, const QList<int>& partes, const QString& separadores)
{
    QString r;
    int pos = 0;
    for (int i = 0; i < partes.size(); ++i) {
        r += digitos.mid(pos, partes[i]);
        pos += partes[i];
        if (i < separadores.size() && pos < digitos.size())
            r += separadores.at(i);
    }
    return r;
}

} // namespace

// A company whose razao is blank falls back to its plain name. A person goes by the name, since
// razao then holds dsIdentidade.
QString TClienteBloquete::nomeSacado() const { return empresa() && !razao.trimmed().isEmpty() ? razao : nome; }

QString TClienteBloquete::documentoFormatado() const
{
    // A whole number through the shared formatter (an alphanumeric CNPJ keeps its letters); one
    // typed in part grouped as far as it goes.
    const QString d = zv::documento::caracteres(cgcCpf);
    // Only F selects the CPF grouping; any other type, an empty one included, is grouped as a
    // CNPJ.
    if (tipo == QLatin1String("F"))
        return d.size() == 11 ? zv::documento::formataCpf(d) : mascaraDocumento(d, {3, 3, 3, 2}, QStringLiteral("..-"));
    return d.size() == 14 ? zv::documento::formataCnpj(d) : mascaraDocumento(d, {2, 3, 3, 4, 2}, QStringLiteral("../-"));
}

QList<TClienteBloquete> TModeloBloquete::clientes(const QSqlDatabase& db)
{
    // One column list serves both halves of the UNION, with %1 and %2 filled from the company or
    // the person table. The LEFT JOIN keeps customers without an address; one with several
    // different addresses comes once for each. The loop below reads by position, so the column
    // order matters.
    const QString colunas = QStringLiteral(
        "SELECT P.nmPessoa AS Cliente, P.cdPessoa AS Codigo, P.Existir AS Tipo, %1 AS Razao, %2 AS CGC_CPF, "
        "E.dsComplemento, E.dsBairro, E.dsCidade, E.dsCep, E.dsUf FROM Pessoa P ");
    Consulta q(db, QStringLiteral("SELECT * FROM (") + colunas.arg(QStringLiteral("J.nmRazao"), QStringLiteral("J.CGC"))
                       + QStringLiteral("INNER JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
                                        "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.Ser = 'C' UNION ")
                       + colunas.arg(QStringLiteral("F.dsIdentidade"), QStringLiteral("F.dsCpf"))
                       + QStringLiteral("INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                                        "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.Ser = 'C'"
                                        ") X ORDER BY zv_ordem(X.Cliente), X.Codigo"));
    q.executa();
    QList<TClienteBloquete> lista;
    while (q.proxima()) {
        TClienteBloquete c;
        c.nome = q.valor(0).toString();
        c.codigo = q.valor(1).toInt();
        c.tipo = q.valor(2).toString().trimmed().toUpper();
        c.razao = q.valor(3).toString();
        c.cgcCpf = q.valor(4).toString().remove(QLatin1Char(' '));
        c.complemento = q.valor(5).toString();
        c.bairro = q.valor(6).toString();
        c.cidade = q.valor(7).toString();
        c.cep = q.valor(8).toString();
        c.uf = q.valor(9).toString();
        lista.append(c);
    }
    return lista;
}

// A null J.cdPessoa means there is no P_Juridica row, and only then is the number appended: Rua A
// and 10 give Rua A,10. A company gets the street alone, and an unknown code gives an empty text.
QString TModeloBloquete::enderecoSacado(const QSqlDatabase& db, int cdPessoa)
{
    Consulta q(db, QStringLiteral("SELECT E.nmLogradouro, E.nrNumero, J.cdPessoa FROM Pessoa P "
                                  "LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                  "LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :CDPESSOA"));
    q.executa({{"CDPESSOA", cdPessoa}});
    if (!q.proxima())
        return {};
    const QString rua = q.valor(0).toString();
    if (!q.valor(2).isNull())
        return rua;
    return rua + QLatin1Char(',') + q.valor(1).toString();
}

void TModeloBloquete::limpa()
{
    m_linhas.clear();
    m_quantidade = 0;
    m_valor = {};
    m_vencimento = {};
}

void TModeloBloquete::carrega(const QSqlDatabase& db, int cdPessoa, bool porEmissao, const QDate& inicio, const QDate& fim)
{
    limpa();
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    // The same balance expression is shown and filtered on, so a listed instalment has a balance
    // above zero. BETWEEN includes both ends and drops rows whose chosen date is null; a null due
    // date can therefore appear only when filtering by issue date.
    Consulta q(db, QStringLiteral(
                       "SELECT A.dsLancamento, A.dsDocumento, L.dtEmissao, A.dtVencimento, L.vlAcrescimo, L.vlDesconto, "
                       "COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) AS Valor, "
                       "COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0) AS Amortizado, %1 AS Saldo, A.dsObservacao, %3 "
                       "FROM Parcela A INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa "
                       "AND L.dsStatus = A.dsStatus INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                       "WHERE T.dsStatus = 'C' AND A.cdPessoa = :CD_PESSOA AND %1 > 0 AND %2 BETWEEN :DATAI AND :DATAF "
                       "ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.dsDocumento")
                       .arg(saldo, porEmissao ? QStringLiteral("L.dtEmissao") : QStringLiteral("A.dtVencimento"),
                            zv::dominio::sqlColunasListada(QStringLiteral("A"))));
    q.executa({{"CD_PESSOA", cdPessoa}, {"DATAI", inicio}, {"DATAF", fim}});
    while (q.proxima()) {
        TLinhaBloquete l;
        l.lancamento = q.valor(0).toString();
        l.documento = q.valor(1).toString();
        l.emissao = zv::db::momentoDe(q.valor(2)).date();
        l.vencimento = zv::db::momentoDe(q.valor(3)).date();
        l.acrescimo = zv::Currency::deVariant(q.valor(4));
        l.desconto = zv::Currency::deVariant(q.valor(5));
        l.valor = zv::Currency::deVariant(q.valor(6));
        l.amortizado = zv::Currency::deVariant(q.valor(7));
        l.saldo = zv::Currency::deVariant(q.valor(8));
        l.observacao = q.valor(9).toString();
        l.listada = zv::dominio::parcelaListada(q);
        m_linhas.append(l);
    }
}

// linha must be a valid index. The limit is tested before anything changes, so a refused mark
// leaves the model as it was. Marking adds the balance to m_valor, which may already hold a typed
// amount, and m_vencimento keeps the date of the line marked last.
TModeloBloquete::Marcacao TModeloBloquete::alterna(int linha)
{
    TLinhaBloquete& l = m_linhas[linha];
    if (!l.marcada) {
        if (marcadas().size() >= MaximoDocumentos)
            return Marcacao::Limite;
        l.marcada = true;
        m_valor += l.saldo;
        ++m_quantidade;
        m_vencimento = l.vencimento;
        return Marcacao::Marcada;
    }
    l.marcada = false;
    if (!m_valor.arredondaFormatado(2).ehZero()) {
        m_valor -= l.saldo;
        --m_quantidade;
    }
    return Marcacao::Desmarcada;
}

// Returns copies, in list order rather than the order of marking.
QList<TLinhaBloquete> TModeloBloquete::marcadas() const
{
    QList<TLinhaBloquete> r;
    for (const TLinhaBloquete& l : m_linhas)
        if (l.marcada)
            r.append(l);
    return r;
}

void TModeloBloquete::gravaImpressao(const QSqlDatabase& db, int cdPessoa, const QList<TLinhaBloquete>& marcadas,
                                     const QString& documento)
{
    zv::db::Transacao t(db);
    QList<TParcelaListada> listadas;
    for (const TLinhaBloquete& l : marcadas)
        listadas << l.listada;
    // The check runs inside the transaction and ahead of the first update, so instalments changed
    // since the list was loaded stop the print before an observation is written.
    zv::dominio::exigeComoListadas(db, listadas);
    // A blank document number leaves the observations untouched and the print is only logged.
    // Otherwise an update that touches no row throws before confirma is reached, so the set is not
    // committed halfway.
    if (!documento.trimmed().isEmpty())
        for (const TLinhaBloquete& l : marcadas)
            if (TDAOParcelaBoleto::AtualizaObservacao(db, cdPessoa, l.lancamento, l.documento, documento) == 0)
                throw zv::Erro(QStringLiteral("A parcela %1 do lançamento %2 não foi encontrada.").arg(l.documento, l.lancamento));
    TTelaMdi::GravaEvento(QStringLiteral("Impressão de boleto bancario Pre-impresso"), QString(), QStringLiteral("14"));
    t.confirma();
}

} // namespace zv::boletos
