#include "cash/cofre/FechamentoDiario.h"

#include "cash/cofre/DAOMovCaixa.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::caixa {

namespace {

bool ehChequeFechamento(const QString& extenso) { return extenso.startsWith(QLatin1String("Ch")); }

bool ehAberturaFechamento(const QString& categoria)
{
    return categoria.startsWith(QLatin1String("Abe")) || categoria.startsWith(QLatin1String("Sup"));
}

void somaEmFechamento(zv::Currency& dinheiro, zv::Currency& cheque, bool emCheque, zv::Currency valor)
{
    (emCheque ? cheque : dinheiro) += valor;
}

// The day's rows grouped by category, means and direction, of the group the condition names.
template <typename F>
void percorreCaixa(const QSqlDatabase& db, const QString& condicaoFlag, const QStringList& meios, const QDate& dia,
              std::optional<int> operador, F&& porLinha)
{
    QString sql = QStringLiteral("SELECT SUM(vlValor) AS valor, dsCaixa, dsExtenso, dsDeb_Cred FROM Caixa WHERE ") + condicaoFlag
                  + QStringLiteral(" AND dtData = :DIA AND dsExtenso ") + zv::db::marcasIn(QStringLiteral("meio"), meios.size());
    if (operador)
        sql += QStringLiteral(" AND cdPessoa_1 = :OPERADOR");
    sql += QStringLiteral(" GROUP BY dsCaixa, dsExtenso, dsDeb_Cred");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DIA"), dia).paramLista(QStringLiteral("meio"), meios);
    if (operador)
        q.param(QStringLiteral("OPERADOR"), *operador);
    q.executa();
    while (q.proxima())
        porLinha(zv::Currency::deVariant(q.valor(0)), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString());
}

} // namespace

ImportacaoFechamento ImportaFechamento(const QSqlDatabase& db, const QDate& dia, std::optional<int> operador)
{
    ImportacaoFechamento r;
    r.dia = dia;
    r.operador = operador;

    GrupoFechamento& e = r.ecf;
    percorreCaixa(db, QStringLiteral("dsFlag = 'F'"),
             {QStringLiteral("Dinheiro"), QStringLiteral("Ch a Vista"), QStringLiteral("Ch a Prazo"), QStringLiteral("Retiradas"),
              QStringLiteral("Cheque")},
             dia, operador, [&](zv::Currency valor, const QString& categoria, const QString& extenso, const QString&) {
                 if (extenso == QLatin1String("Retiradas"))
                     return;
                 const bool cheque = ehChequeFechamento(extenso);
                 if (categoria == QLatin1String("Venda de Produtos"))
                     somaEmFechamento(e.movimentoDinheiro, e.movimentoCheque, cheque, valor);
                 else if (ehAberturaFechamento(categoria))
                     somaEmFechamento(e.aberturaDinheiro, e.aberturaCheque, cheque, valor);
                 else if (categoria.startsWith(QLatin1String("San")))
                     somaEmFechamento(e.sangriaDinheiro, e.sangriaCheque, cheque, valor);
             });

    GrupoFechamento& b = r.retaguarda;
    percorreCaixa(db, QStringLiteral("dsFlag IS NULL"),
             {QStringLiteral("Dinheiro"), QStringLiteral("Ch a Vista"), QStringLiteral("Ch a Prazo"), QStringLiteral("Cheque")}, dia,
             operador, [&](zv::Currency valor, const QString& categoria, const QString& extenso, const QString& dc) {
                 const bool cheque = ehChequeFechamento(extenso);
                 if (ehAberturaFechamento(categoria))
                     somaEmFechamento(b.aberturaDinheiro, b.aberturaCheque, cheque, valor);
                 else if (categoria.startsWith(QLatin1String("San")))
                     somaEmFechamento(b.sangriaDinheiro, b.sangriaCheque, cheque, valor);
                 else if (dc == QLatin1String("C"))
                     somaEmFechamento(b.movimentoDinheiro, b.movimentoCheque, cheque, valor);
                 else if (dc == QLatin1String("D") && !cheque)
                     b.movimentoDinheiro -= valor; // payments by cheque are not subtracted
             });
    return r;
}

QString TextoVeredito(Veredito v)
{
    switch (v) {
    case Veredito::Confere:
        return QStringLiteral("Confere");
    case Veredito::Sobra:
        return QStringLiteral("SOBRA DE");
    case Veredito::Falta:
        return QStringLiteral("FALTA DE");
    }
    return {};
}

ConferenciaFechamento Confere(zv::Currency esperadoDinheiro, zv::Currency esperadoCheque, zv::Currency recebidoDinheiro,
                              zv::Currency recebidoCheque)
{
    const auto veredito = [](zv::Currency esperado, zv::Currency recebido) {
        const zv::Currency e = zv::Currency::arredondaCasas(esperado, 2), r = zv::Currency::arredondaCasas(recebido, 2);
        return r == e ? Veredito::Confere : (r > e ? Veredito::Sobra : Veredito::Falta);
    };
    const auto absoluto = [](zv::Currency v) { return v < zv::Currency() ? -v : v; };
    ConferenciaFechamento c;
    c.dinheiro = veredito(esperadoDinheiro, recebidoDinheiro);
    c.cheque = veredito(esperadoCheque, recebidoCheque);
    c.diferencaDinheiro = zv::Currency::arredondaCasas(absoluto(esperadoDinheiro - recebidoDinheiro), 2);
    c.diferencaCheque = zv::Currency::arredondaCasas(absoluto(esperadoCheque - recebidoCheque), 2);
    return c;
}

QString MensagemLancamentoConfirmado() { return QStringLiteral("Lançamento confirmado com sucesso!"); }

QString MensagemSelecioneTodos()
{
    return QStringLiteral("Para atualizar você NÃO deverá selecionar um funcionário na caixa OPERADOR DE CAIXA.  Selecione <Todos>");
}

void TransportaSaldos(const QSqlDatabase& db, const ImportacaoFechamento& importacao)
{
    if (importacao.operador)
        throw zv::Erro(MensagemSelecioneTodos());
    // Rows without a day would be carried into no day and never replaced by a later closing.
    if (!importacao.dia.isValid())
        throw zv::Erro(QStringLiteral("Informe uma data válida para o fechamento diário."));
    const int usuario = EstadoLogin().cdUsuario.trimmed().toInt();
    zv::db::Transacao t(db);
    // Two workstations closing the same day take turns: the second one's delete sees and replaces
    // the rows the first one carried instead of adding its own beside them.
    zv::db::travaAteOFim(db, QStringLiteral("MovCaixa.transporte.") + importacao.dia.toString(Qt::ISODate));
    TDAOMovCaixa::apagaTransportados(db, importacao.dia);
    const auto carrega = [&](zv::Currency saldo, const QString& flag) {
        saldo = zv::Currency::arredondaCasas(saldo, 2);
        if (saldo.ehZero())
            return;
        TDAOMovCaixa::Linha l;
        l.cdPessoa = usuario;
        l.dtData = importacao.dia;
        l.dsHistorico = QStringLiteral("Saldo Transp.. de Caixa");
        l.vlValor = saldo < zv::Currency() ? -saldo : saldo;
        l.dsFlag = flag;
        l.dsTipo = saldo < zv::Currency() ? QStringLiteral("D") : QStringLiteral("C");
        TDAOMovCaixa::insere(db, l);
    };
    carrega(importacao.esperadoDinheiro(), QStringLiteral("Dinheiro"));
    carrega(importacao.esperadoCheque(), QStringLiteral("Cheque"));
    const int evento = LogEventos::registra(QStringLiteral("Importação de lançamentos p caixa "), QString(), QString(),
                                            zv::Currency(), usuario, QStringLiteral("8"), QString(), db);
    LogEventos::nomeiaDocumento(db, QStringLiteral("o fechamento do dia ") + importacao.dia.toString(QStringLiteral("dd/MM/yyyy")),
                                evento);
    t.confirma();
}

void TEstadoFechamento::mudaDia(const QDate& dia)
{
    m_dia = dia;
    m_importacao.reset();
}

void TEstadoFechamento::mudaOperador(std::optional<int> operador)
{
    m_operador = operador;
    m_importacao.reset();
}

const ImportacaoFechamento& TEstadoFechamento::importa(const QSqlDatabase& db)
{
    m_importacao.reset();
    m_importacao = ImportaFechamento(db, m_dia, m_operador);
    return *m_importacao;
}

bool TEstadoFechamento::podeTransportar() const
{
    return m_importacao && !m_importacao->operador && !m_operador && m_importacao->dia == m_dia;
}

void TEstadoFechamento::transporta(const QSqlDatabase& db)
{
    if (!podeTransportar())
        throw zv::Erro(m_operador ? MensagemSelecioneTodos()
                                  : QStringLiteral("Importe os lançamentos do dia antes de atualizar os saldos no cofre!"));
    TransportaSaldos(db, *m_importacao);
}

} // namespace zv::caixa
