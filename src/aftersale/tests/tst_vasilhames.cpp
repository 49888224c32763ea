/*
 * Checks the rules of container loans and their returns: how a return is spread over a customer's
 * loans, what blocks it, and how returns follow a loan that is renumbered, deleted or cancelled.
 * The fixture seeds three loans and one return, and the tests then act on them and read back
 * balances, row counts, messages and log entries. Tests may write to the shared login state, so
 * the fixture copies it after seeding and puts it back before the base clean-up.
 */
#include "aftersale/cancelamento/CancelamentoDocumentos.h"
#include "aftersale/vasilhames/ControleVasilhames.h"
#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"

#include "frame/session/EstadoLogin.h"
#include "sales/gravacao/LojaGravacao.h"

#include "LojaTeste.h"

using namespace zv::posvenda;

// Customer 300 (with an address) holds loans L3 (3) and L5 (5); customer 302 has no address and a
// loan S1 (4) with one return of 1.
class Vasilhames : public LojaTeste {
protected:
    const QDate hoje{2026, 3, 16};

    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L3"), 300, 400, 3, QDate(2026, 3, 1));
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L5"), 300, 400, 5, QDate(2026, 3, 2));
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("S1"), 302, 400, 4, QDate(2026, 3, 3));
        TDAODevolucaoVasilhames::insere(db(), QStringLiteral("S1"), 400, 1, QDate(2026, 3, 4));
        antes = EstadoLogin();
    }
    void TearDown() override
    {
        EstadoLogin() = antes;
        LojaTeste::TearDown();
    }
    // Gives -1 when the loan does not exist, so a missing loan cannot pass for a settled one,
    // whose balance is 0.
    int saldo(const char* lancamento)
    {
        const auto e = TControleVasilhames::emprestimo(db(), QString::fromLatin1(lancamento));
        return e ? e->saldo() : -1;
    }
    // Counts the rows themselves, so returns left behind show even after their loan is gone and
    // saldo can only answer -1.
    int devolucoes(const char* lancamento)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM DevolucaoVasilhames WHERE dsLancamento = :l"),
                               {{"l", QString::fromLatin1(lancamento)}})
            .toInt();
    }
    // Rewrites the first permission row: column 0 holds the tag and columns 1 to 6 the letters N,
    // A, E, V, I, B in that order, X when granted and empty when not. With "VE", columns 3 and 4
    // get the X. Every letter is written on each call, so no right of the call before remains.
    void direito258(const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = QStringLiteral("258");
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            linha[i + 1] = modos.contains(letras[i]) ? QStringLiteral("X") : QString();
    }
    TEstadoLogin antes;
};

// "Todos" 6 over loans of 3 and 5: one loan settled, the other down to 2; the customer owes 2.
// More than the balance is refused with the message of the limit that applies.
TEST_F(Vasilhames, DevolucaoDeTodosRepartePelosEmprestimos)
{
    EXPECT_EQ(TControleVasilhames::saldoCliente(db(), 300), 8);
    ASSERT_TRUE(TControleVasilhames::devolveTodos(db(), 300, 6, 400, hoje));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(TControleVasilhames::saldoCliente(db(), 300), 2);
    // Holds for either order of repayment: 3 from L3 and 3 from L5 leaves 0 and 2, while 5 from L5
    // and 1 from L3 leaves 0 and 2 the other way round.
    EXPECT_EQ(saldo("L3") + saldo("L5"), 2);
    EXPECT_TRUE(saldo("L3") == 0 || saldo("L5") == 0);

    // The flag cliente picks which limit the refusal names, the customer's or the launch's. Zero
    // and a fraction are refused as invalid amounts, though both are below the balance of 3.
    const struct {
        const char* texto;
        int saldo;
        bool cliente;
        const char* mensagem;
    } casos[] = {
        {"3", 2, true, "Só é possível devolver 2 vasilhame(s) para este cliente!"},
        {"4", 3, false, "Só é possível devolver 3 vasilhame(s) para este lançamento!"},
        {"0", 3, false, "Não é possível entregar nenhum vasilhame. Digite um valor maior que zero, sem pontos ou vírgulas!"},
        {"1,5", 3, false, "Não é possível entregar nenhum vasilhame. Digite um valor maior que zero, sem pontos ou vírgulas!"},
    };
    for (const auto& caso : casos) {
        EXPECT_FALSE(TControleVasilhames::quantidade(QString::fromLatin1(caso.texto), caso.saldo, caso.cliente)) << caso.texto;
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(caso.mensagem));
    }
    // The limit itself is accepted: the whole balance may be returned.
    EXPECT_EQ(TControleVasilhames::quantidade(QStringLiteral("2"), 2, true), 2);
}

// A failed return says "Erro ao devolver!" and never "Registro salvo com sucesso!".
TEST_F(Vasilhames, DevolucaoQueFalhaAvisaEDeixaOSaldo)
{
    recusa(QStringLiteral("DevolucaoVasilhames"), QStringLiteral("INSERT"));
    for (bool deste : {true, false}) {
        // Cleared on each pass, so comparing the full list shows that the error is the one message
        // given.
        mensagens().limpa();
        EXPECT_FALSE(deste ? TControleVasilhames::devolveDeste(db(), QStringLiteral("L3"), 1, 400, hoje)
                           : TControleVasilhames::devolveTodos(db(), 300, 1, 400, hoje));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Erro ao devolver!")});
    }
    EXPECT_EQ(TControleVasilhames::saldoCliente(db(), 300), 8);
}

// Returns follow their loan: renumbered with it, deleted with it, so a later loan of the old number
// starts clean; another loan's number is refused.
TEST_F(Vasilhames, DevolucoesAcompanhamOEmprestimo)
{
    ASSERT_TRUE(TControleVasilhames::devolveDeste(db(), QStringLiteral("L5"), 2, 400, hoje));
    const TEmprestimoVasilhame carregado = *TControleVasilhames::emprestimo(db(), QStringLiteral("L5"));
    TEmprestimoVasilhame e = carregado;
    e.dsLancamento = QStringLiteral("L3");
    EXPECT_FALSE(TControleVasilhames::altera(db(), carregado, e, 401));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento já existe!"));
    // L3 would drop to 1 if the 2 returned on L5 had been moved onto it.
    EXPECT_EQ(saldo("L3"), 3);

    e.dsLancamento = QStringLiteral("L9");
    ASSERT_TRUE(TControleVasilhames::altera(db(), carregado, e, 401));
    EXPECT_EQ(saldo("L9"), 3);
    EXPECT_EQ(devolucoes("L5"), 0);

    ASSERT_TRUE(TControleVasilhames::exclui(db(), QStringLiteral("L9"), 401));
    EXPECT_EQ(devolucoes("L9"), 0);
    ASSERT_TRUE(TControleVasilhames::inclui(db(), {QStringLiteral("L9"), 300, {}, 4, 0, hoje}, 401));
    // The balance would be 2 if the old return of 2 were still stored under L9.
    EXPECT_EQ(saldo("L9"), 4);
    // The change, the deletion and the inclusion that succeeded make the 3 entries; the refused
    // renumbering adds none.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao IN ('28', '29', '30')")).toInt(), 3);
    EXPECT_FALSE(TControleVasilhames::inclui(db(), {QStringLiteral("L9"), 300, {}, 1, 0, hoje}, 401));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento já existe!"));
}

// Deleting a return line asks tag 258 "E" and logs it; without the right nothing changes.
TEST_F(Vasilhames, ExclusaoDeDevolucaoPedeDireitoERegistra)
{
    const int id = TDAODevolucaoVasilhames::doLancamento(db(), QStringLiteral("S1")).value(0).idDevolucao;
    ASSERT_GT(id, 0);
    const struct {
        const char* modos;
        bool exclui;
    } casos[] = {{"V", false}, {"VE", true}};
    // The refusal has to come first, as the case with "E" deletes the only return of S1.
    for (const auto& caso : casos) {
        direito258(QString::fromLatin1(caso.modos));
        mensagens().limpa();
        EXPECT_EQ(TControleVasilhames::excluiDevolucao(db(), id, QStringLiteral("S1"), 401), caso.exclui);
        EXPECT_EQ(mensagens().ultimo(), caso.exclui ? QStringLiteral("Excluido com sucesso!") : QStringLiteral("Acesso Negado!"));
        EXPECT_EQ(devolucoes("S1"), caso.exclui ? 0 : 1);
    }
    // One entry for two attempts: the refused deletion is not logged.
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = 'S1'")).toInt(), 1);
}

// Both reports keep a customer without an address, once.
TEST_F(Vasilhames, RelatoriosNaoPerdemClienteSemEndereco)
{
    TFiltroRelVasilhames f;
    f.de = QDate(2026, 3, 1);
    f.ate = hoje;
    f.saldo = SaldoVasilhame::MaiorQueZero;
    QStringList clientes;
    // Customer 300 comes as one line for two loans, 3 + 5 = 8, and customer 302 as 4 - 1 = 3.
    for (const auto& l : TControleVasilhames::resumo(db(), f))
        clientes << QStringLiteral("%1:%2").arg(l.cdPessoa).arg(l.emprestada - l.devolvida);
    EXPECT_EQ(clientes, (QStringList{QStringLiteral("300:8"), QStringLiteral("302:3")}));
    QStringList linhas;
    // The detailed report has one line for each loan, and a loan with no return stays with 0.
    for (const auto& l : TControleVasilhames::relatorio(db(), f))
        linhas << QStringLiteral("%1:%2").arg(l.dsLancamento).arg(l.qtdDevolucao);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("L3:0"), QStringLiteral("L5:0"), QStringLiteral("S1:1")}));
}

// Cancelling a sale's container loan takes its returns with it, so a later loan of that number
// starts with its whole quantity owed.
TEST_F(Vasilhames, CancelamentoDoEmprestimoLevaAsDevolucoes)
{
    ExcluiEmprestimoVasilhames(db(), QStringLiteral("S1"), QStringLiteral("Venda lançada em duplicidade"));
    EXPECT_EQ(devolucoes("S1"), 0);
    zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("S1"), 302, 400, 4, hoje);
    // Would be 3 if the return of 1 had outlived the first loan S1.
    EXPECT_EQ(saldo("S1"), 4);
}
