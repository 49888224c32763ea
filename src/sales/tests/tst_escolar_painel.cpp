// The student panel of the list screen's print page: finding a student's school-book pre-sale by
// customer, pre-sale number or sequential number, its books, and the confirmed corrections.
#include "TesteEscolar.h"
#include "domain/prevenda/DAOPrevendaEscolar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

QStringList livros(const QTableWidget* g)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->item(i, 0) && !g->item(i, 0)->text().isEmpty())
            r << g->item(i, 0)->text() + QLatin1Char('|') + g->item(i, 1)->text() + QLatin1Char('|') + g->item(i, 2)->text();
    return r;
}

// Leaves a box as the user does: enters it, types, and moves on.
void digitaESai(QWidget* campo, const QString& texto)
{
    campo->setFocus();
    processa();
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setEditText(texto);
    campo->clearFocus();
    processa();
}

} // namespace

class EscolarPainel : public TesteEscolar {
protected:
    // The pre-sale number typed and left.
    static void prevenda(TFrmCadLista* t, const char* nr)
    {
        t->EdtPrevenda->setFocus();
        processa();
        t->EdtPrevenda->setText(QString::fromLatin1(nr));
        t->EdtPrevendaChange();
        t->EdtPrevenda->clearFocus();
        processa();
    }
};

// A pre-sale linked to the list "Escola X / 5º ano / 2025" shows its school, grade and books.
TEST_F(EscolarPainel, PrevendaDaListaMostraAEscola)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PgCtrolMdCadastro->tabText(t->PgCtrolMdCadastro->indexOf(t->TBSheetMdCdRelatorio)), QStringLiteral("&Imprime Dados"));
    EXPECT_TRUE(t->LblLivros->isVisibleTo(t));
    EXPECT_TRUE(livros(t->SgLivros).isEmpty()); // neither customer nor pre-sale
    prevenda(t, "500");
    // Asked and arrived at the configured quantity decimals (three in this store), with the comma.
    EXPECT_EQ(livros(t->SgLivros), (QStringList{QStringLiteral("ATLAS ESCOLAR|1,000|0,000"), QStringLiteral("GRAMATICA 5|2,000|2,000")}));
    EXPECT_EQ(t->EdtCdPessoa->text(), QStringLiteral("30"));
    EXPECT_EQ(t->CbxPessoa->currentText(), QStringLiteral("ANA"));
    EXPECT_EQ(t->EdtApelido->text(), QStringLiteral("Aninha"));
    EXPECT_EQ(t->EdtCdListaImpressao->text(), QStringLiteral("1"));
    EXPECT_EQ(t->CbxEscolaFiltro->currentText(), QStringLiteral("ESCOLA X|1"));
    EXPECT_EQ(t->CbxSerieFiltro->currentText(), QString::fromUtf8("5º ano|5"));
    EXPECT_EQ(t->CbxForracao->currentText(), QStringLiteral("Vinitac"));
    EXPECT_EQ(t->EdtSequencial->text(), QStringLiteral("7"));
    EXPECT_EQ(t->CbxTurno->currentText(), QString::fromUtf8("Manhã"));
    foto(t, QStringLiteral("escolar_painel.png"));

    // A pre-sale without a list empties the school boxes; without a lining it shows "Personalizado".
    prevenda(t, "501");
    EXPECT_EQ(livros(t->SgLivros), QStringList{QStringLiteral("MATEMATICA 5|1,000|1,000")}); // not the notebook
    EXPECT_TRUE(t->EdtCdListaImpressao->text().isEmpty());
    EXPECT_TRUE(t->CbxEscolaFiltro->currentText().isEmpty());
    EXPECT_EQ(t->CbxForracao->currentText(), QStringLiteral("Personalizado"));
    EXPECT_EQ(t->EdtApelido->text(), QStringLiteral("Beto"));

    // By customer: all the customer's book lines in the period; the boxes of the last one.
    prevenda(t, "");
    t->EdtCdPessoa->setText(QStringLiteral("30"));
    t->EdtCdPessoaExit();
    EXPECT_EQ(t->CbxPessoa->currentText(), QStringLiteral("ANA"));
    EXPECT_EQ(livros(t->SgLivros).size(), 4);
    // A name that matches no customer empties the code and the grid.
    t->CbxPessoa->setEditText(QStringLiteral("NINGUEM"));
    EXPECT_TRUE(t->EdtCdPessoa->text().isEmpty());
    EXPECT_TRUE(livros(t->SgLivros).isEmpty());

    // The supplier filter lists suppliers with a supplier row and a registered state.
    t->EdtCdFornecedor->setText(QStringLiteral("41"));
    t->EdtCdFornecedorExit();
    EXPECT_EQ(t->CbxFornecedor->currentText(), QStringLiteral("DISTRIBUIDORA"));
    t->EdtCdFornecedor->setText(QStringLiteral("40"));
    t->EdtCdFornecedorExit();
    EXPECT_TRUE(t->CbxFornecedor->currentText().isEmpty());
    t->CbxFornecedor->setCurrentIndex(0);
    EXPECT_EQ(t->EdtCdFornecedor->text(), QStringLiteral("41"));
}

// Found by customer, ANA's books of both her pre-sales are listed, those without a list first, so the
// boxes show the last one's: pre-sale 500 of list 1, sequential 7, on both engines. A pre-sale
// without a sequential shows the box empty, never "0".
TEST_F(EscolarPainel, PorClienteAsCaixasDaUltimaPrevendaNosDoisMotores)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    t->EdtCdPessoa->setText(QStringLiteral("30"));
    t->EdtCdPessoaExit();
    processa();
    ASSERT_EQ(livros(t->SgLivros).size(), 4); // 400 and 502 without a list, then 500's two books
    EXPECT_EQ(t->EdtSequencial->text(), QStringLiteral("7"));
    EXPECT_EQ(t->EdtCdListaImpressao->text(), QStringLiteral("1"));
    EXPECT_EQ(t->CbxForracao->currentText(), QStringLiteral("Vinitac"));

    prevenda(t, "502"); // no sequential
    ASSERT_EQ(livros(t->SgLivros).size(), 1);
    EXPECT_TRUE(t->EdtSequencial->text().isEmpty()) << t->EdtSequencial->text().toStdString();
}

TEST_F(EscolarPainel, Sequencial)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    // A lookup by sequential (no pre-sale number).
    digitaESai(t->EdtSequencial, QStringLiteral("9"));
    EXPECT_EQ(t->EdtPrevenda->text(), QStringLiteral("400"));
    EXPECT_EQ(t->EdtCdPessoa->text(), QStringLiteral("30"));
    EXPECT_EQ(livros(t->SgLivros), QStringList{QStringLiteral("CIENCIAS 5|1,000|0,000")});

    // Another pre-sale's number is refused; the own number is no change; a free one is written.
    mensagens().responde({true});
    digitaESai(t->EdtSequencial, QStringLiteral("7"));
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Já existe um sequencial com esse número!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrOrcamentoDia FROM Orcamento WHERE nrOrcamento = 400")).toInt(), 9);
    prevenda(t, "400");
    ASSERT_EQ(t->EdtSequencial->text(), QStringLiteral("9"));
    mensagens().limpa();
    digitaESai(t->EdtSequencial, QStringLiteral("9"));
    EXPECT_FALSE(mensagens().contem(QString::fromUtf8("Confirma a alteração do sequencial?")));
    mensagens().responde({true});
    digitaESai(t->EdtSequencial, QStringLiteral("12"));
    EXPECT_TRUE(mensagens().contem(QString::fromUtf8("Confirma a alteração do sequencial?")));
    EXPECT_EQ(um(QStringLiteral("SELECT nrOrcamentoDia FROM Orcamento WHERE nrOrcamento = 400")).toInt(), 12);

    // The store itself never gives a taken number to a second pre-sale.
    const auto copia501 = TDAOPrevendaEscolar::leCopia(db(), 501);
    ASSERT_TRUE(copia501.has_value());
    EXPECT_FALSE(TDAOPrevendaEscolar::alteraSequencial(db(), *copia501, 12));
    EXPECT_TRUE(TDAOPrevendaEscolar::alteraSequencial(db(), *copia501, 13));
    EXPECT_FALSE(TDAOPrevendaEscolar::leCopia(db(), 999).has_value()); // no such pre-sale
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamentoDia IN (12, 13)")).toInt(), 2);
}

// The confirmed edits: No writes nothing, Yes writes the one column.
TEST_F(EscolarPainel, AlteracoesConfirmadas)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    prevenda(t, "500");

    mensagens().responde({false});
    digitaESai(t->EdtApelido, QStringLiteral("Nina"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 30")).toString(), QStringLiteral("Aninha"));
    mensagens().responde({true});
    digitaESai(t->EdtApelido, QStringLiteral("Nana"));
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Confirma a alteração do apelido?"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 30")).toString(), QStringLiteral("Nana"));

    mensagens().responde({true});
    digitaESai(t->CbxTurno, QStringLiteral("Noite"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdTurno FROM Orcamento WHERE nrOrcamento = 500")).toInt(), 3);

    mensagens().responde({true, true});
    digitaESai(t->EdtObs, QStringLiteral("Entregar na escola"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 500")).toString(), QStringLiteral("Entregar na escola"));
    digitaESai(t->EdtObs, QStringLiteral("Retirar na loja"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = 500")).toString(), QStringLiteral("Retirar na loja"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MemoOrcamento")).toInt(), 1);

    // The lining with only a sequential writes every pre-sale of that sequential.
    sql(QStringLiteral("UPDATE Orcamento SET nrOrcamentoDia = 7 WHERE nrOrcamento = 502"));
    prevenda(t, "");
    t->EdtSequencial->setText(QStringLiteral("7"));
    mensagens().responde({true});
    digitaESai(t->CbxForracao, QStringLiteral("NF/NE"));
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Confirma a alteração do tipo da forração?"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE tipoForracao = 'NF/NE'")).toInt(), 3); // 400, 500, 502
}

TEST_F(EscolarPainel, LivrosForaDoProximoPedidoEObservacoes)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    prevenda(t, "500");
    ASSERT_EQ(livros(t->SgLivros).size(), 2);
    const auto naoSolicitar = [this] {
        return um(QStringLiteral("SELECT COALESCE(naoSolicitar, 0) FROM IteOrcamento WHERE nrOrcamento = 500 AND cdProduto = 102")).toInt();
    };
    // Row 0 is the missing ATLAS: twice toggles it out of and back into the next order.
    t->SgLivros->setCurrentCell(0, 0);
    mensagens().responde({true});
    t->SgLivrosDblClick();
    EXPECT_EQ(naoSolicitar(), 1);
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("O livro não irá entrar no próximo pedido de compra!"));
    mensagens().responde({true});
    t->SgLivrosDblClick();
    EXPECT_EQ(naoSolicitar(), 0);
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("O livro irá entrar no próximo pedido de compra!"));
    // The arrived GRAMATICA asks nothing.
    mensagens().limpa();
    t->SgLivros->setCurrentCell(1, 0);
    t->SgLivrosDblClick();
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // Leaving the grid keeps the observations typed, without a question: the user types into the
    // cell and clicks another box straight from the open editor.
    const auto observacao = [this] {
        return um(QStringLiteral("SELECT observacao FROM IteOrcamento WHERE nrOrcamento = 500 AND cdProduto = 101")).toString();
    };
    mensagens().limpa();
    digitaNaCelula(t->SgLivros, t->SgLivros->model()->index(1, 3), QStringLiteral("capa rasgada"));
    EXPECT_TRUE(observacao().isEmpty()); // the grid is not left while its cell is edited
    clicaComMouse(t->EdtApelido);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(observacao(), QStringLiteral("capa rasgada"));
}

// Each box of the student panel writes against what the panel read: another station's change of
// that same field since (the shift, the nickname, a book's observation) refuses it, nothing
// written, and the panel shows what is stored; a change of another field stays.
TEST_F(EscolarPainel, CadaCampoGuardaOQueOutraEstacaoFez)
{
    TFrmCadLista* t = abreImpressao(2);
    ASSERT_NE(t, nullptr);
    const QString recusaPrevenda = zv::db::mensagemCopiaAlterada(QStringLiteral("a pré-venda 500"));
    const auto outra = [this](const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    const auto turno = [this] { return um(QStringLiteral("SELECT cdTurno FROM Orcamento WHERE nrOrcamento = 500")).toInt(); };
    const auto forracao = [this] { return um(QStringLiteral("SELECT tipoForracao FROM Orcamento WHERE nrOrcamento = 500")).toString(); };
    const auto apelido = [this] { return um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 30")).toString(); };
    const auto observacao = [this] {
        return um(QStringLiteral("SELECT observacao FROM IteOrcamento WHERE nrOrcamento = 500 AND cdProduto = 101")).toString();
    };

    // The shift changed elsewhere (to "Tarde") after the panel read it ("Manhã"): "Noite" is refused.
    prevenda(t, "500");
    ASSERT_EQ(t->CbxTurno->currentText(), QString::fromUtf8("Manhã"));
    outra("UPDATE Orcamento SET cdTurno = 2 WHERE nrOrcamento = 500");
    mensagens().limpa();
    mensagens().responde({true});
    digitaESai(t->CbxTurno, QStringLiteral("Noite"));
    EXPECT_EQ(mensagens().textos(), (QStringList{QString::fromUtf8("Confirma a alteração do turno?"), recusaPrevenda}));
    EXPECT_EQ(turno(), 2);
    EXPECT_EQ(t->CbxTurno->currentText(), QStringLiteral("Tarde"));
    // Chosen again over what is shown now: written.
    mensagens().responde({true});
    digitaESai(t->CbxTurno, QStringLiteral("Noite"));
    EXPECT_EQ(turno(), 3);
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Confirma a alteração do turno?"));

    // Another field changed elsewhere (the lining) is no conflict, and stays.
    outra("UPDATE Orcamento SET tipoForracao = 'NF/NE' WHERE nrOrcamento = 500");
    mensagens().responde({true});
    digitaESai(t->CbxTurno, QStringLiteral("Tarde"));
    EXPECT_EQ(turno(), 2);
    EXPECT_EQ(forracao(), QStringLiteral("NF/NE"));

    // The nickname is the person's column, written through the person's store: the same rule.
    outra("UPDATE P_Fisica SET dsNaturalidade = 'Ana B' WHERE cdPessoa = 30");
    mensagens().limpa();
    mensagens().responde({true});
    digitaESai(t->EdtApelido, QStringLiteral("Nana"));
    EXPECT_EQ(mensagens().textos(), (QStringList{QString::fromUtf8("Confirma a alteração do apelido?"),
                                                 zv::db::mensagemCopiaAlterada(QStringLiteral("o apelido do cliente 30"))}));
    EXPECT_EQ(apelido(), QStringLiteral("Ana B"));
    EXPECT_EQ(t->EdtApelido->text(), QStringLiteral("Ana B"));

    // A book's observation typed in the grid, changed elsewhere meanwhile.
    prevenda(t, "500");
    outra("UPDATE IteOrcamento SET observacao = 'falta uma folha' WHERE nrOrcamento = 500 AND cdProduto = 101");
    mensagens().limpa();
    digitaNaCelula(t->SgLivros, t->SgLivros->model()->index(1, 3), QStringLiteral("capa rasgada"));
    clicaComMouse(t->EdtObs);
    EXPECT_EQ(mensagens().textos(), QStringList{recusaPrevenda});
    EXPECT_EQ(observacao(), QStringLiteral("falta uma folha"));
    EXPECT_EQ(t->SgLivros->item(1, 3)->text(), QStringLiteral("falta uma folha"));
    foto(t, QStringLiteral("escolar_painel_recusa.png"));
}
