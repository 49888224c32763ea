#include "TesteTelaPagar.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FuncoesTexto.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class ListaPagarTela : public TesteTelaPagar {
protected:
    void SetUp() override
    {
        TesteTelaPagar::SetUp();
        documento(u("4711"), 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "20,00", QDate(2024, 4, 30)}});
        documento(u("4712"), 21, {{"30,00", "30,00", QDate(2024, 3, 31), QDate(2024, 3, 31)}});
    }
    int colunaVisual(const QString& campo)
    {
        return t->DbgConsulta->horizontalHeader()->visualIndex(modelo()->colunaCampo(campo));
    }
};

TEST_F(ListaPagarTela, FiltrosTotalEOrdemPeloTitulo)
{
    abre();
    ASSERT_EQ(t->PgControl->currentWidget(), t->TbsLista);
    EXPECT_EQ(t->CbxOrdem->currentText(), u("Nome"));
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), spAPagar);
    EXPECT_EQ(w<QLabel>("LblCusto")->text(), u("Centro de Custo"));
    escolhe(t->CbxOrdem, u("(Todos)"));
    EXPECT_EQ(listados(), (QStringList{u("4711-1/2"), u("4711-2/2")}));
    EXPECT_EQ(w<QLabel>("LblListados")->text(), u("Listados--> 2"));
    situacao(spTodas);
    EXPECT_EQ(listados(), (QStringList{u("4711-1/2"), u("4712-1/1"), u("4711-2/2")}));
    clica(w<QCheckBox>("ChBxTotal"));
    processa();
    EXPECT_EQ(t->EdtTotal->text(), u("130,00"));
    // The grid shows its own columns, titled by their names.
    QStringList titulos;
    for (int v = 0; v < t->DbgConsulta->horizontalHeader()->count(); ++v) {
        const int l = t->DbgConsulta->horizontalHeader()->logicalIndex(v);
        if (!t->DbgConsulta->isColumnHidden(l))
            titulos << modelo()->headerData(l, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, colunasGradePagar());
    EXPECT_EQ(t->DbgConsulta->model()->data(t->DbgConsulta->model()->index(0, modelo()->colunaCampo(u("Saldo")))).toString(),
              u("50,00"));
    foto(t, u("lista_pagar.png"));

    // The title "Credor" orders by name until the screen closes, through mode changes too.
    Q_EMIT t->DbgConsulta->horizontalHeader()->sectionClicked(modelo()->colunaCampo(u("Credor")));
    processa();
    EXPECT_TRUE(t->Clickou);
    EXPECT_EQ(listados(u("Credor")), (QStringList{u("Fornecedor Alfa"), u("Fornecedor Alfa"), u("Fornecedor Beta")}));

    // "Vencimento" restricts to person 0 until "(Todos)" is chosen, which turns the mode to "(Todos)".
    escolhe(t->CbxOrdem, u("Vencimento"));
    EXPECT_TRUE(listados().isEmpty());
    escolhe(t->CbxPesquisa, u("(Todos)"));
    EXPECT_EQ(t->CbxOrdem->currentText(), u("(Todos)"));
    EXPECT_EQ(listados().size(), 3);

    // "Pagamento" lists the paid ones by payment date.
    escolhe(t->CbxOrdem, u("Pagamento"));
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), spPagas);
    EXPECT_EQ(listados(), QStringList{u("4712-1/1")});

    // "Lançamento" starts with "%"; a typed pattern is a value, never SQL.
    escolhe(t->CbxOrdem, u("Lançamento"));
    EXPECT_EQ(t->EdtPesquisa->text(), u("%"));
    situacao(spTodas);
    EXPECT_EQ(listados().size(), 3);
    t->EdtPesquisa->setText(u("4712' OR '1'='1"));
    processa();
    EXPECT_TRUE(listados().isEmpty());
    t->EdtPesquisa->setText(u("4712"));
    processa();
    EXPECT_EQ(listados(), QStringList{u("4712-1/1")});
}

// While "Mostrar Tota&l" is ticked the total box shows the total of the rows listed, whatever
// listed them again: back from the data page (on the document shown), a title clicked, every
// creditor chosen.
TEST_F(ListaPagarTela, TotalMarcadoAcompanhaALista)
{
    abre();
    clica(w<QCheckBox>("ChBxTotal"));
    processa();
    mostraDocumento(u("4712"));
    ASSERT_EQ(t->PgControl->currentWidget(), t->TbsDados);
    ASSERT_EQ(t->EdtLancamento->text(), u("4712"));
    pagina(t->PgControl, t->TbsLista);
    EXPECT_EQ(t->EdtTotal->text(), u("130,00"));
    EXPECT_EQ(modelo()->valorCampo(t->DbgConsulta->currentIndex().row(), u("Lançamento")).toString(), u("4712"));

    Q_EMIT t->DbgConsulta->horizontalHeader()->sectionClicked(modelo()->colunaCampo(u("Credor")));
    processa();
    EXPECT_EQ(t->EdtTotal->text(), u("130,00"));

    escolhe(t->CbxOrdem, u("Nome"));
    escolhe(t->CbxPesquisa, u("Fornecedor Alfa | 20"));
    EXPECT_EQ(t->EdtTotal->text(), u("100,00"));
    escolhe(t->CbxPesquisa, u("(Todos)"));
    EXPECT_EQ(listados().size(), 3);
    EXPECT_EQ(t->EdtTotal->text(), u("130,00"));
}

// The mode "Nome" lists the chosen creditor; with every input empty a change keeps the rows.
TEST_F(ListaPagarTela, CredorEListaSemCriterio)
{
    abre();
    situacao(spTodas);
    escolhe(t->CbxPesquisa, u("Fornecedor Beta | 21"));
    EXPECT_EQ(t->EdtCdCodigo->text(), u("21"));
    EXPECT_EQ(listados(), QStringList{u("4712-1/1")});
    escolhe(t->CbxOrdem, u("Documento"));
    EXPECT_TRUE(t->EdtPesquisa->text().isEmpty());
    const QStringList antes = listados();
    t->EdtCdCodigo->clear();
    t->CbxPesquisa->setCurrentIndex(-1);
    t->CbxPesquisa->setEditText(QString());
    situacao(spAPagar);
    EXPECT_EQ(listados(), antes);
}

// The grid layout goes to Quillon.ini on every move and comes back at the next opening.
TEST_F(ListaPagarTela, LayoutDaGradeVoltaAoAbrir)
{
    abre();
    escolhe(t->CbxOrdem, u("(Todos)"));
    QHeaderView* h = t->DbgConsulta->horizontalHeader();
    h->moveSection(colunaVisual(u("Credor")), 0);
    processa();
    EXPECT_EQ(PegaCampo(LeIniQuillon(u("FrmPagar.DbgConsulta"), u("0")), u("|"), 1), u("Credor"));
    EXPECT_EQ(PegaCampo(LeIniQuillon(u("FrmPagar.DbgConsulta"), u("1")), u("|"), 1), u("Lançamento"));
    t->fecha();
    processa();
    // A layout of another version with a column this grid does not have keeps the rest.
    GravaIniQuillon(u("FrmPagar.DbgConsulta"), u("2"), u("Inexistente|50"));
    abre();
    escolhe(t->CbxOrdem, u("(Todos)"));
    EXPECT_EQ(colunaVisual(u("Credor")), 0);
    EXPECT_EQ(colunaVisual(u("Lançamento")), 1);
}

TEST_F(ListaPagarTela, CartaoListaAdministradoras)
{
    sql(u("UPDATE Configuracao SET campo_5 = 'S'"));
    insere(u("Cartao"), {{"cdPessoa", 40}});
    documento(u("9000"), 40, {{"12,00", "0", QDate(2024, 5, 10)}}, {{u("cdConvenio"), 40}});
    abre();
    auto* cartao = w<QCheckBox>("CkbCartao");
    ASSERT_TRUE(cartao->isEnabled());
    clica(cartao);
    processa();
    EXPECT_EQ(t->CbxOrdem->itemText(opNome), u("Cartão"));
    EXPECT_EQ(t->CbxPesquisa->itemText(0), u("Cartão Visa | 40"));
    EXPECT_EQ(t->CbxPesquisa->count(), 2);
    situacao(spTodas);
    EXPECT_EQ(listados(), QStringList{u("9000-1/1")});
    clica(cartao);
    processa();
    EXPECT_EQ(t->CbxOrdem->itemText(opNome), u("Nome"));
}

// Each search mode finds its instalments typed in another case and without accents, the same on
// both engines ("frete" lists the instalment noted "Frete pago"). The launch and document modes take
// the pattern the user types (the launch's box starts with "%"), the notes those beginning with the
// text, whose "%" is a character.
TEST_F(ListaPagarTela, BuscaIgnoraCaixaEAcentos)
{
    documento(u("AB-12"), 20, {{"10,00", "0", QDate(2024, 3, 31)}}, {{u("Dt_Efefiva_E_S"), QDate(2024, 3, 1)}});
    documento(u("CD-34"), 21, {{"20,00", "0", QDate(2024, 3, 31)}}, {{u("Dt_Efefiva_E_S"), QDate(2024, 3, 1)}});
    sql(u("UPDATE Parcela SET dsObservacao = 'Frete pago 10%', dsBoleto = 'Xy-77', dsDocumento = 'NF-AÇÃO' "
          "WHERE dsLancamento = 'AB-12'"));
    sql(u("UPDATE Parcela SET dsObservacao = 'FRETE A PAGAR', dsBoleto = 'ZZ-1', dsDocumento = 'NF-OUTRA' "
          "WHERE dsLancamento = 'CD-34'"));
    abre();
    situacao(spTodas);
    const struct {
        const char* modo;
        const char* digitado;
        QStringList lancamentos;
    } casos[] = {
        {"Lançamento", "ab-12", {u("AB-12")}},
        {"Lançamento", "%-%", {u("AB-12"), u("CD-34")}},
        {"Documento", "nf-acao", {u("AB-12")}},
        {"Documento", "nf-%", {u("AB-12"), u("CD-34")}},
        {"Observação", "frete", {u("AB-12"), u("CD-34")}},
        {"Observação", "FRETE PAGO 10%", {u("AB-12")}},
        {"Observação", "%pagar", {}},
        {"Num Boleto", "xy-77", {u("AB-12")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.digitado);
        escolhe(t->CbxOrdem, u(c.modo));
        tecla(t->EdtPesquisa, Qt::Key_A, Qt::ControlModifier);
        digita(t->EdtPesquisa, u(c.digitado));
        processa();
        QStringList lancamentos = listados(u("Lançamento"));
        lancamentos.sort();
        EXPECT_EQ(lancamentos, c.lancamentos);
    }
}

} // namespace

// A name typed over the creditor chosen in the list, as the clerk types it and leaves the box: the
// entry the typing completes to (in any case) lists that creditor's documents; a name of nobody
// lists nothing, also when the list is asked again (Alfa's documents stayed listed under the name
// typed; once the code went, every creditor's were listed).
TEST_F(ListaPagarTela, NomeDigitadoSobreOCredorEscolhido)
{
    abre();
    escolhe(t->CbxOrdem, u("Nome"));
    ASSERT_TRUE(t->CbxPesquisa->isEnabled());
    situacao(spTodas);
    struct Caso {
        const char* digitado;
        QStringList documentos; // listed
    };
    for (const Caso& c : {Caso{"Fornecedor B", {u("4712-1/1")}}, Caso{"fornecedor beta | 21", {u("4712-1/1")}}, Caso{"Ninguem", {}}}) {
        SCOPED_TRACE(c.digitado);
        t->window()->activateWindow();
        processa();
        t->CbxPesquisa->setFocus();
        processa();
        escolhe(t->CbxPesquisa, u("Fornecedor Alfa | 20"));
        ASSERT_EQ(listados(), (QStringList{u("4711-1/2"), u("4711-2/2")}));
        digitaSobre(t->CbxPesquisa, QString::fromUtf8(c.digitado));
        clicaComMouse(t->DtPesquisa1);
        EXPECT_EQ(listados(), c.documentos);
        situacao(spAPagar);
        situacao(spTodas);
        EXPECT_EQ(listados(), c.documentos);
    }
}
