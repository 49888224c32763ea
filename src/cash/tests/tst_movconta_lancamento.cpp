// Typed bank movements: entry (credit, debit, transfer), change and deletion, each in one
// transaction with its event-log row.
#include "SementesBanco.h"
#include "TextoTeste.h"
#include "cash/movimento/LancamentoBancario.h"
#include "domain/caixa/DAOMovConta.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using namespace zv::caixa;
using zv::Currency;
using zv::teste::moeda;

namespace {

// Every test starts with a logged-in user, two accounts in different banks and one movement
// numbered 41, so the next numbers given out are 42 and 43.
class LancamentoBancario : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        // The login state is global to the process. It is replaced before the user code is set so
        // that nothing left by another test counts, and the code 7 then appears at the end of each
        // event row.
        EstadoLogin() = TEstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        sementes::banco(db(), 341, QStringLiteral("ITAU"));
        sementes::banco(db(), 1, QStringLiteral("BANCO DO BRASIL"));
        sementes::conta(db(), 10, 341, QStringLiteral("1234"), QStringLiteral("Conta A"));
        sementes::conta(db(), 11, 1, QStringLiteral("5678"), QStringLiteral("Conta B"));
        // An earlier movement: the new ones continue its numbering.
        sementes::movimento(db(), 41, QStringLiteral("1234"), QDate(2026, 3, 1), "C", "10", QStringLiteral("Saldo inicial"));
    }
    void TearDown() override
    {
        // Puts the global login state back to its defaults, so that user 7 does not reach the
        // tests that run afterwards.
        EstadoLogin() = TEstadoLogin();
        TesteBanco::TearDown();
    }

    // The bank's name travels with its code because the history texts of a transfer quote the
    // name, as in "Banco: ITAU Conta: 1234".
    static ContaLancamento contaA() { return {341, QStringLiteral("ITAU"), QStringLiteral("1234")}; }
    static ContaLancamento contaB() { return {1, QStringLiteral("BANCO DO BRASIL"), QStringLiteral("5678")}; }

    // A complete, valid transfer from A to B. The other tests copy it and change a few fields, so
    // a new required field has to be filled here too.
    static DadosLancamento transferencia()
    {
        DadosLancamento d;
        d.origem = contaA();
        d.destino = contaB();
        d.tipo = tlTransferencia;
        d.data = QDate(2026, 3, 16);
        d.documento = QStringLiteral("TED01");
        // This is the text for the debit side alone. The history of the credit row is not passed
        // in: incluiLancamento composes it from the origin account.
        d.historico = historicoTransferenciaEmitida(contaB());
        d.valor = moeda("1.000,00");
        return d;
    }

    // The movements as "number|account|type|value|history", by number.
    QStringList movimentos()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdlancto, nrConta, dstipo, vlValor, dsHistorico, dsCheque, dtdata FROM MovConta "
                                                "ORDER BY cdlancto"));
        q.executa();
        QStringList r;
        // Amounts are written with two decimals and no thousands point, so a stored 1000 reads
        // "1000,00" in the expected lists.
        while (q.proxima())
            r << QStringLiteral("%1|%2|%3|%4|%5").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                                                      Currency::deVariant(q.valor(3)).formata(2, false), q.valor(4).toString());
        return r;
    }
    // The event rows as "event|launch|option|value|user".
    QStringList eventos()
    {
        // Sorted by the sequence number, so the last() used in the tests below is the newest
        // event.
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao, vlValor, cdUsuario FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << QStringLiteral("%1|%2|%3|%4|%5").arg(q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(),
                                                      Currency::deVariant(q.valor(3)).formata(2, false), q.valor(4).toString());
        return r;
    }
};

TEST_F(LancamentoBancario, TransferenciaGravaDebitoECreditoComNumerosSeguidos)
{
    const QList<qint64> numeros = incluiLancamento(db(), transferencia());
    // The numbering goes on from 41. The debit takes 42 and the credit 43, and the call returns
    // both in the order written.
    EXPECT_EQ(numeros, (QList<qint64>{42, 43}));
    // The debit lies on the origin account and the credit on the destination, and each history
    // names the account on the other side.
    EXPECT_EQ(movimentos(), (QStringList{
                                QStringLiteral("41|1234|C|10,00|Saldo inicial"),
                                QStringLiteral("42|1234|D|1000,00|Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"),
                                QStringLiteral("43|5678|C|1000,00|Transferência recebida do Banco: ITAU Conta: 1234")}));
    // Both halves share the document and the date, while receipt and code stay NULL in each.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM MovConta WHERE dsCheque = 'TED01' AND dtdata = :d AND nrRecibo IS NULL "
                                                   "AND cdCodigo IS NULL"),
                              {{"d", QDate(2026, 3, 16)}})
                  .toInt(),
              2);
    // One event, naming the credit row (the last written).
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Movimenteção Bancária |43|21|1000,00|7")});
}

// The data still carry the destination of the transfer they were copied from. For a credit or a
// debit it is ignored, and a single row is written on the origin account.
TEST_F(LancamentoBancario, CreditoEDebitoGravamUmaLinhaNaContaDeOrigem)
{
    DadosLancamento d = transferencia();
    d.historico = QStringLiteral("Depósito em dinheiro");
    d.tipo = tlCredito;
    EXPECT_EQ(incluiLancamento(db(), d), QList<qint64>{42});
    d.historico = QStringLiteral("Tarifa");
    d.tipo = tlDebito;
    d.valor = moeda("12,5");
    EXPECT_EQ(incluiLancamento(db(), d), QList<qint64>{43});
    // mid(1) skips the seeded movement 41. The typed "12,5" comes back as "12,50" because the
    // helper formats with two decimals.
    EXPECT_EQ(movimentos().mid(1), (QStringList{QStringLiteral("42|1234|C|1000,00|Depósito em dinheiro"),
                                                QStringLiteral("43|1234|D|12,50|Tarifa")}));
}

TEST_F(LancamentoBancario, LancamentoRecusadoNaoGravaNada)
{
    // Each case carries a function that spoils a valid transfer in one way, so the message that
    // comes back can be tied to that one change.
    struct Caso {
        const char* nome;
        std::function<void(DadosLancamento&)> muda;
        const char* mensagem;
    };
    // A document made of blanks counts as missing, and a negative amount gets the same message as
    // zero. "mesma conta" makes both bank and account of the destination equal to those of the
    // origin.
    const Caso casos[] = {
        {"mesma conta", [](DadosLancamento& d) { d.destino = contaA(); }, "Banco e conta de origem igual a de destino."},
        {"sem conta de origem", [](DadosLancamento& d) { d.origem.nrConta.clear(); }, "Escolha o banco e a conta do lançamento!"},
        {"sem banco de origem", [](DadosLancamento& d) { d.origem.cdBanco = 0; }, "Escolha o banco e a conta do lançamento!"},
        {"transferência sem destino", [](DadosLancamento& d) { d.destino = {}; },
         "Escolha o banco e a conta de destino da transferência!"},
        {"valor zero", [](DadosLancamento& d) { d.valor = Currency(); }, "Informe um valor maior que zero para o lançamento!"},
        {"valor negativo", [](DadosLancamento& d) { d.valor = moeda("-5"); }, "Informe um valor maior que zero para o lançamento!"},
        {"sem documento", [](DadosLancamento& d) { d.documento = QStringLiteral("  "); }, "Você não preencheu os campos obrigatórios!"},
        {"sem histórico", [](DadosLancamento& d) { d.historico.clear(); }, "Você não preencheu os campos obrigatórios!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DadosLancamento d = transferencia();
        c.muda(d);
        // recusaLancamento reports the reason as text, and incluiLancamento throws an error with
        // the same text. A caller that skips the check is therefore still stopped before anything
        // is written.
        EXPECT_EQ(recusaLancamento(d, true), QString::fromUtf8(c.mensagem));
        try {
            incluiLancamento(db(), d);
            // Reached when no exception came. Without this line a wrongly accepted entry would
            // pass the case unnoticed.
            ADD_FAILURE() << "gravou";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // After all eight cases the table still holds just movement 41, so no refused transfer left
    // even its first half behind.
    EXPECT_EQ(movimentos().size(), 1);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(LancamentoBancario, FalhaDoRegistroDeEventoDesfazAsDuasLinhas)
{
    // From here the database refuses inserts into LogEventos. The movements themselves could be
    // written, so finding one row afterwards shows that they share a transaction with the event
    // and are undone with it.
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    EXPECT_THROW(incluiLancamento(db(), transferencia()), std::exception);
    EXPECT_EQ(movimentos().size(), 1);
}

TEST_F(LancamentoBancario, AlteracaoMudaSoAquelaLinha)
{
    incluiLancamento(db(), transferencia());
    // The credit row of the transfer becomes a debit of 900,00 on account A.
    DadosLancamento d;
    // The new data name one account and no destination, since a change concerns a single row even
    // when that row came from a transfer.
    d.origem = contaA();
    d.tipo = tlDebito;
    d.data = QDate(2026, 3, 17);
    d.documento = QStringLiteral("TED02");
    d.historico = QStringLiteral("Corrigido");
    d.valor = moeda("900");
    // The row as the screen loaded it: the transfer's credit on account B.
    DadosLancamento lido = transferencia();
    // transferencia() describes the debit half, so account, type and history are switched to those
    // of row 43. The copy has to match what was written, because the change is worked out against
    // it.
    lido.origem = contaB();
    lido.tipo = tlCredito;
    lido.historico = historicoTransferenciaRecebida(contaA());
    alteraLancamento(db(), {43, lido, lido}, d);
    // Row 42 keeps its 1000,00 on account A. The halves of a transfer are separate rows, so
    // changing one does not adjust the other, and afterwards they no longer balance.
    EXPECT_EQ(movimentos().mid(1), (QStringList{
                                       QStringLiteral("42|1234|D|1000,00|Transferência emitida para o Banco: BANCO DO BRASIL Conta: 5678"),
                                       QStringLiteral("43|1234|D|900,00|Corrigido")}));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsCheque FROM MovConta WHERE cdlancto = 43")).toString(), QStringLiteral("TED02"));
    // The event of a change carries the value 0,00 and not the new 900,00, unlike the events of
    // entry and deletion, which carry the amount.
    EXPECT_EQ(eventos().last(), QStringLiteral("Alteração de Movimenteção Bancária |43|21|0,00|7"));

    // A row another workstation deleted meanwhile: refused, no event.
    const int antes = int(eventos().size());
    EXPECT_THROW(alteraLancamento(db(), {99, lido, lido}, d), zv::Erro);
    EXPECT_EQ(eventos().size(), antes);
}

TEST_F(LancamentoBancario, ExclusaoApagaSoAquelaLinha)
{
    incluiLancamento(db(), transferencia());
    DadosLancamento lido = transferencia();
    // Row 42 is the debit half, so the type is the one field of transferencia() that needs
    // changing to describe it as stored.
    lido.tipo = tlDebito;
    excluiLancamento(db(), {42, lido, lido}, moeda("1000"));
    // Only the debit goes. The credit on account B stays although it came from the same transfer.
    EXPECT_EQ(movimentos(), (QStringList{QStringLiteral("41|1234|C|10,00|Saldo inicial"),
                                         QStringLiteral("43|5678|C|1000,00|Transferência recebida do Banco: ITAU Conta: 1234")}));
    EXPECT_EQ(eventos().last(), QStringLiteral("Exclusão de Movimenteção Bancária |42|21|1000,00|7"));
    const int antes = int(eventos().size());
    // The same row a second time: it no longer exists, so the call throws and adds no event for a
    // deletion that did not happen.
    EXPECT_THROW(excluiLancamento(db(), {42, lido, lido}, moeda("1000")), zv::Erro);
    EXPECT_EQ(eventos().size(), antes);
    EXPECT_EQ(movimentos().size(), 2);
}

// Another station corrects the movement shown (150,00 "Depósito corrigido") before "Excluir": the
// delete is refused naming it; the corrected movement stays.
TEST_F(LancamentoBancario, ExclusaoDeLancamentoAlteradoEmOutraEstacaoRecusada)
{
    incluiLancamento(db(), transferencia());
    DadosLancamento lido = transferencia();
    lido.tipo = tlDebito;
    // The update runs on a second connection, so the copy in lido still shows 1000,00 and the old
    // history when the deletion is asked for.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE MovConta SET vlValor = 150, dsHistorico = 'Corrigido' WHERE cdlancto = 42"));
    const int antes = int(eventos().size());
    try {
        excluiLancamento(db(), {42, lido, lido}, moeda("1000"));
        ADD_FAILURE() << "excluído";
    } catch (const zv::db::CopiaVencida& e) {
        // Catching this particular type is part of the check: any other exception would leave the
        // test body and fail it.
        EXPECT_EQ(zv::mensagemDe(e), zv::db::mensagemCopiaAlteradaNaExclusao(QStringLiteral("o lançamento bancário 42")));
    }
    EXPECT_EQ(eventos().size(), antes);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT dsHistorico FROM MovConta WHERE cdlancto = 42")).toString(),
              QStringLiteral("Corrigido"));
}

TEST_F(LancamentoBancario, LojaDeMovimentosSoGravaDentroDeTransacao)
{
    TDAOMovConta::Movimento m;
    m.nrConta = QStringLiteral("1234");
    m.dtdata = QDate(2026, 3, 16);
    m.dstipo = QStringLiteral("C");
    m.vlValor = moeda("1");
    // Describes movement 41 as the caller would have read it. The date is 16 March in both copies
    // while the row holds 1 March; being equal in both, it is not among the changes reported
    // below.
    TDAOMovConta::Movimento lido = m;
    lido.vlValor = moeda("10");
    lido.dsHistorico = QStringLiteral("Saldo inicial");
    lido.dsCheque = QStringLiteral("DOC");
    m.dsCheque = QStringLiteral("DOC");
    // Both writes refuse to run while no transaction is open, so a caller cannot save a movement
    // apart from its event by oversight.
    EXPECT_THROW(TDAOMovConta::alteraCopia(db(), 41, lido, lido, m, QStringLiteral("o lançamento 41")), zv::Erro);
    EXPECT_THROW(TDAOMovConta::exclui(db(), 41), zv::Erro);
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("41|1234|C|10,00|Saldo inicial")});
    {
        zv::db::Transacao t(db());
        // The result names the columns that differ between the two copies: the history, which
        // becomes empty, and the value, from 10 to 1. The document is "DOC" in both and is left
        // out.
        EXPECT_EQ(TDAOMovConta::alteraCopia(db(), 41, lido, lido, m, QStringLiteral("o lançamento 41")),
                  (QStringList{QStringLiteral("dsHistorico"), QStringLiteral("vlValor")}));
        // A number that does not exist gives false, not an exception. The caller has to look at
        // the result to learn that nothing was deleted.
        EXPECT_FALSE(TDAOMovConta::exclui(db(), 77));
        // Confirms before the scope ends, so that the change outlives the transaction object and
        // is there for the read that follows.
        t.confirma();
    }
    EXPECT_EQ(movimentos(), QStringList{QStringLiteral("41|1234|C|1,00|")});
}

} // namespace
