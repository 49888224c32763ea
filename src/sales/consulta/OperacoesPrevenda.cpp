/*
 * Carries out the deletion, reopening and reversal of a pre-sale for the consultation screen. The
 * caller turns a list row into a TPrevendaMostrada with comoMostrada and passes it on; the
 * deletion and the reopening compare it with the database inside their own transaction, write, log
 * the event and confirm last. The full reversal only fills a request and leaves the work to
 * EstornoSaida.
 */
#include "sales/consulta/OperacoesPrevenda.h"

#include "domain/comum/Dominio.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/prevenda/DAOPrevenda.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "sales/consulta/ConsultasPrevenda.h"
#include "sales/gravacao/EstornoSaida.h"

namespace zv::vendas::consulta {

namespace {

QString estadoPrevenda(const QSqlDatabase& db, int nr)
{
    // A null state reads as "N", so a pre-sale never marked counts as open.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(dsImpresso, 'N') FROM Orcamento WHERE nrOrcamento = :NR"), {{"NR", nr}})
        .toString();
}

zv::Erro emUso(int nr)
{
    return zv::Erro(QStringLiteral("A pré-venda nº %1 está em uso em outra estação.").arg(nr));
}

// The sale made of the pre-sale: its number in six digits, the customer, "F".
TChaveDocumento pedidoDaPrevenda(int nr, int cdCliente)
{
    // Number 1234 gives "001234"; a number of more than six digits is not padded, and the key
    // keeps at most eight characters.
    return {QStringLiteral("%1").arg(nr, 6, 10, QLatin1Char('0')).left(8), cdCliente, QStringLiteral("F")};
}

} // namespace

TPrevendaMostrada comoMostrada(const LinhaPrevenda& l)
{
    TPrevendaMostrada m;
    m.nrOrcamento = l.nrOrcamento;
    m.dsImpresso = l.estado;
    m.dsLancamento_1 = l.nVenda;
    m.cdCliente = l.cdCliente;
    m.cdVendedor = l.cdVendedor;
    m.vlValor = l.valor;
    return m;
}

void excluiPrevendaAberta(const TPrevendaMostrada& m, int cdUsuario)
{
    const int nr = m.nrOrcamento;
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);
    TDAOPrevenda::exigeComoMostrada(db, m);
    // The mark is taken before the state is read, so no sale screen can take the pre-sale between
    // the check and the deletion. Any throw here leaves before confirma, which undoes the mark
    // too.
    if (!TDAOPrevenda::marcaEmUso(nr))
        throw emUso(nr);
    if (estadoPrevenda(db, nr) != QLatin1String("N"))
        throw zv::Erro(QStringLiteral("Só é possível cancelar pré-vendas não lançadas!"));
    TDAOPrevenda::excluirPrevenda(nr);
    // The event goes through the same connection, inside the transaction, so deletion and log row
    // stand or fall together.
    LogEventos::registra(QStringLiteral("Exclusão de pré-venda ") + QString::number(m.cdCliente), QString::number(nr), {},
                         zv::Currency(), cdUsuario, QStringLiteral("9"), {}, db);
    t.confirma();
}

void reabrePrevendaLancada(const TPrevendaMostrada& m, int cdUsuario)
{
    const int nr = m.nrOrcamento;
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);
    TDAOPrevenda::exigeComoMostrada(db, m);
    // A false return means the conditional write changed nothing, and it is reported as in use.
    if (!TDAOPrevenda::reabrePrevenda(nr))
        throw emUso(nr);
    LogEventos::registra(QStringLiteral("Extorno de pre_venda"), QString::number(nr), {}, zv::Currency(), cdUsuario,
                         QStringLiteral("16"), {}, db);
    t.confirma();
}

qint64 versaoDoPedido(const QSqlDatabase& db, int nr, int cdCliente)
{
    return TDAOLancto::versao(db, pedidoDaPrevenda(nr, cdCliente)).value_or(-1);
}

void estornaPrevendaEPedido(const TPrevendaMostrada& m, int cdUsuario, std::optional<qint64> versao)
{
    const QSqlDatabase db = zv::dominio::conexao();
    EstornoSaida::Pedido p;
    p.lancamento = pedidoDaPrevenda(m.nrOrcamento, m.cdCliente);
    p.cdUsuario = cdUsuario;
    p.textoEvento = QStringLiteral("Extorno de Pré-venda e pedido");
    p.nrPrevenda = m.nrOrcamento;
    p.versao = versao;
    p.prevendaMostrada = m;
    // No transaction is opened here; estorna does the whole reversal from this request.
    EstornoSaida::estorna(db, p);
}

} // namespace zv::vendas::consulta
