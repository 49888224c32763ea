#include "aftersale/vasilhames/FormControleCaixas.h"

#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"
#include "platform/db/CopiaRegistro.h"
#include "sales/gravacao/LojaGravacao.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

class VasilhamesTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'CLIENTE UM', 'C', 'S')"));
        const QDate hoje = momentoPadrao().date();
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L3"), 300, 0, 3, hoje.addDays(-2));
        zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L5"), 300, 0, 5, hoje.addDays(-1));
    }
};

// The clerk opens loan L3 and returns "Todos" 6 of the customer's 8: both loans take their part,
// the customer owes 2 and the data page shows the loan settled.
TEST_F(VasilhamesTela, DevolucaoDeTodosPelaTela)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VB"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblTotais->text(), QStringLiteral("Totais -> 8   0   8"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_EQ(t->EdtLancamento->text(), QStringLiteral("L3"));
    EXPECT_TRUE(t->BtnDevolver->isEnabled());
    t->perguntaDevolucao = [] { return 1; };
    QStringList respostas{QStringLiteral("9"), QStringLiteral("6")};
    t->pedeQuantidade = [&respostas]() -> std::optional<QString> { return respostas.isEmpty() ? QString() : respostas.takeFirst(); };
    mensagens().responde({true});
    clica(t->BtnDevolver);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Só é possível devolver 8 vasilhame(s) para este cliente!")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(qtdDevolvida) FROM DevolucaoVasilhames")).toInt(), 6);
    EXPECT_EQ(t->EdtQtdSaldo->text(), QStringLiteral("0"));
    EXPECT_EQ(t->DbGridDevolvidos->rowCount(), 0); // the receiving user is not an employee here
    foto(p, QStringLiteral("vasilhames.png"));
}

// The return question as the user sees it: "Deste", "Todos" (what Enter answers) and "Cancelar";
// "Cancelar" ends the return with nothing written.
TEST_F(VasilhamesTela, PerguntaDaDevolucaoComOsBotoesDaTela)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VB"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    int pedidas = 0;
    t->pedeQuantidade = [&pedidas]() -> std::optional<QString> { ++pedidas; return QString(); };
    auto anterior = zv::Mensagens::troca(std::make_unique<zv::MensagensQt>());
    QStringList botoes;
    QString padrao, titulo;
    std::function<void(int)> responde = [&](int tentativas) {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (tentativas > 0)
                QTimer::singleShot(20, [&, tentativas] { responde(tentativas - 1); });
            return;
        }
        titulo = caixa->windowTitle();
        for (QAbstractButton* b : caixa->buttons())
            botoes << b->text().remove(QLatin1Char('&'));
        padrao = caixa->defaultButton() ? caixa->defaultButton()->text().remove(QLatin1Char('&')) : QString();
        foto(caixa, QStringLiteral("vasilhames-pergunta.png"));
        for (QAbstractButton* b : caixa->buttons())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("Cancelar"))
                b->click();
    };
    QTimer::singleShot(0, [&] { responde(100); });
    clica(t->BtnDevolver);
    zv::Mensagens::troca(std::move(anterior));
    EXPECT_EQ(titulo, QStringLiteral("Confirmação"));
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Deste"), QStringLiteral("Todos")}));
    EXPECT_EQ(padrao, QStringLiteral("Todos"));
    EXPECT_EQ(pedidas, 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM DevolucaoVasilhames")).toInt(), 0);
}

// The print page (tag 258 "I"): the summary by customer, narrowed to the customers marked in the
// grid by double click; the detailed report with the returns and the total still owed; nothing
// found is told.
TEST_F(VasilhamesTela, RelatoriosDaPaginaDeImpressao)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'CLIENTE DOIS', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (400, 'JOSE')"));
    const QDate hoje = momentoPadrao().date();
    zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L7"), 301, 0, 4, hoje);
    zv::posvenda::TDAODevolucaoVasilhames::insere(db(), QStringLiteral("L3"), 400, 1, hoje);
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsCidade) VALUES (300, 'RUA A', '10', 'ARACAJU')"));
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    ASSERT_EQ(t->SGClientes->rowCount(), 2);
    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_TRUE(t->CbxResumido->isChecked());
    EXPECT_FALSE(t->CbxMostrarDevolucoes->isEnabled());
    t->BtnMdImprimirClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    permite(258, QStringLiteral("I"));

    // The reports leave the screen usable while they are shown.
    const auto abre = [&](const QString& foto) {
        zv::rel::Visualizador* v = previaSemBloquear([&] { t->BtnMdImprimirClick(); }, foto);
        QStringList textos;
        if (v) {
            EXPECT_FALSE(v->isModal());
            EXPECT_EQ(v->parentWidget(), t);
            textos = v->modelo().textos();
            v->close();
        }
        return textos;
    };
    QStringList resumo = abre(QStringLiteral("vasilhames-resumo.png"));
    EXPECT_TRUE(resumo.contains(QStringLiteral("CLIENTE UM")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("CLIENTE DOIS")));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Endereço: RUA A, 10, ARACAJU")));

    const int dois = t->SGClientes->item(0, 1)->text() == QLatin1String("CLIENTE DOIS") ? 0 : 1;
    t->SGClientesDblClick(dois);
    EXPECT_EQ(t->SGClientes->item(dois, 0)->text(), QStringLiteral("S"));
    resumo = abre(QStringLiteral("vasilhames-marcado.png"));
    EXPECT_TRUE(resumo.contains(QStringLiteral("CLIENTE DOIS")));
    EXPECT_FALSE(resumo.contains(QStringLiteral("CLIENTE UM")));
    t->SGClientesDblClick(dois);
    EXPECT_TRUE(t->SGClientes->item(dois, 0)->text().isEmpty());

    t->CbxResumido->setChecked(false);
    t->CbxMostrarDevolucoes->setChecked(true);
    const QStringList textos = abre(QStringLiteral("vasilhames-detalhe.png"));
    for (const char* esperado : {"Relatório de controle de vasilhames (Detalhado por lançamento)", "L3", "L5", "L7",
                                 "Funcionários que realizaram as devoluções", "JOSE", "Quantidade total a devolver:", "11"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    t->edtLcto1->setText(QStringLiteral("X"));
    EXPECT_EQ(previaSemBloquear([&] { t->BtnMdImprimirClick(); }, QStringLiteral("vasilhames-nada.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhuma informação foi encontrada de acordo com os filtros selecionados!"));
    foto(p, QStringLiteral("vasilhames-impressao.png"));
}

// A name typed over the chosen customer of a new loan (no customer of the list) forgets him: the
// save asks for the customer instead of lending to the one chosen before.
TEST_F(VasilhamesTela, NomeDigitadoSobreOClienteEscolhidoNaoRecebeOEmprestimo)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VN"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    t->EdtLancamento->setText(QStringLiteral("L9"));
    const int i = t->CbxCliente->findText(QStringLiteral("CLIENTE UM"));
    ASSERT_GE(i, 0);
    t->CbxCliente->setCurrentIndex(i);
    Q_EMIT t->CbxCliente->activated(i);
    ASSERT_EQ(t->EdtCdPessoa->text(), QStringLiteral("300"));
    t->EdtQtdEmprestada->setText(QStringLiteral("2"));
    t->CbxCliente->setFocus();
    t->CbxCliente->lineEdit()->selectAll();
    digita(t->CbxCliente, QStringLiteral("OUTRO"));
    mensagens().limpa();
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o cliente")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EmprestimoVasilhames WHERE dsLancamento = 'L9'")).toInt(), 0);
}

// A name of nobody typed as the customer of a new loan and confirmed with either Enter key is not
// added to the customer list as an entry of its own: the list keeps its entries and the save asks
// for the customer.
TEST_F(VasilhamesTela, ClienteDigitadoEConfirmadoComEnterNaoEntraNaLista)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VN"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica(botao(t, "BtnMdNovo"));
    t->EdtLancamento->setText(QStringLiteral("L9"));
    t->EdtQtdEmprestada->setText(QStringLiteral("2"));
    for (const auto& [tecla, nome] : {std::pair{int(Qt::Key_Return), "OUTRO"}, std::pair{int(Qt::Key_Enter), "MAIS OUTRO"}}) {
        const int entradas = t->CbxCliente->count();
        t->CbxCliente->setFocus();
        digitaSobre(t->CbxCliente, QString::fromLatin1(nome));
        zv::teste::tecla(t->CbxCliente->lineEdit(), tecla, tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
                         QStringLiteral("\r"));
        processa();
        EXPECT_EQ(t->CbxCliente->count(), entradas) << nome;
        EXPECT_EQ(t->CbxCliente->findText(QString::fromLatin1(nome)), -1) << nome;
        mensagens().limpa();
        clica(botao(t, "BtnMdSalvar"));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione o cliente")}) << nome;
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EmprestimoVasilhames WHERE dsLancamento = 'L9'")).toInt(), 0) << nome;
    }
}

// A loan saved from the copy its screen loaded: the containers a sale lent on its number meanwhile
// stay when the user changes the number, and refuse the save when the user changes the quantity lent.
TEST_F(VasilhamesTela, AlteracaoGuardaOQueUmaVendaEmprestouNoMeioTempo)
{
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("VNAEB"));
    ASSERT_NE(t, nullptr);
    const QDate hoje = momentoPadrao().date();
    const auto guardado = [&] {
        return coluna(QStringLiteral("SELECT dsLancamento || '|' || CAST(qtdEmprestada AS VARCHAR(5)) FROM EmprestimoVasilhames "
                                     "ORDER BY dsLancamento"));
    };
    abreComMouse(t, QStringLiteral("Lancamento"), QStringLiteral("L3"));
    clica(botao(t, "BtnMdAlterar"));
    substitui(t->EdtLancamento, QStringLiteral("L3A"));
    zv::vendas::TLojaGravacao::registraEmprestimo(outraEstacao(), QStringLiteral("L3"), 300, 0, 2, hoje);
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("L3A|5"), QStringLiteral("L5|5")}));

    abreComMouse(t, QStringLiteral("Lancamento"), QStringLiteral("L5"));
    clica(botao(t, "BtnMdAlterar"));
    substitui(t->EdtQtdEmprestada, QStringLiteral("8"));
    zv::vendas::TLojaGravacao::registraEmprestimo(outraEstacao(), QStringLiteral("L5"), 300, 0, 1, hoje);
    mensagens().limpa();
    clica(botao(t, "BtnMdSalvar"));
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o empréstimo de vasilhames L5"))});
    EXPECT_EQ(guardado(), (QStringList{QStringLiteral("L3A|5"), QStringLiteral("L5|6")}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

// A name typed over the customer chosen in the list filter and in the print page, as the clerk types
// it and leaves the box: a customer's name (in any case) lists and prints that customer's loans; a
// name of nobody lists nothing and the print asks for a customer of the list, printing nothing (the
// code of the one chosen before stayed behind the typed text and printed his loans).
TEST_F(VasilhamesTela, NomeDigitadoSobreOClienteDoFiltroEDaImpressao)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (301, 'CLIENTE DOIS', 'C', 'S')"));
    zv::vendas::TLojaGravacao::insereEmprestimo(db(), QStringLiteral("L7"), 301, 0, 4, momentoPadrao().date());
    p->show();
    auto* t = abreItem<TFrmControleCaixas>("MiControleVasilhames", 258, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    permite(258, QStringLiteral("I"));
    const auto escolhe = [](QComboBox* c, const QString& nome) {
        const int i = c->findText(nome);
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    };
    struct Caso {
        const char* digitado;
        const char* listados; // the list filter's count
        const char* impresso; // the customer printed; none: refused
    };
    for (const Caso& c : {Caso{"CLIENTE DOIS", "Listados --> 1", "CLIENTE DOIS"}, Caso{"cliente dois", "Listados --> 1", "CLIENTE DOIS"},
                          Caso{"NINGUEM", "Listados --> 0", nullptr}}) {
        SCOPED_TRACE(c.digitado);
        const QString digitado = QString::fromUtf8(c.digitado);
        // The screen's window is the active one again after the report's window of the case before.
        t->window()->activateWindow();
        processa();

        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        clicaComMouse(t->RbFiltroCliente);
        escolhe(t->CbxCliente1, QStringLiteral("CLIENTE UM"));
        ASSERT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 2"));
        digitaSobre(t->CbxCliente1, digitado);
        clicaComMouse(t->DtInicial);
        EXPECT_EQ(t->LblListados->text(), QString::fromUtf8(c.listados));
        clicaComMouse(t->RbFiltroLancamento);

        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
        escolhe(t->CbxCliente2, QStringLiteral("CLIENTE UM"));
        ASSERT_EQ(t->EdtCdPessoa2->text(), QStringLiteral("300"));
        digitaSobre(t->CbxCliente2, digitado);
        mensagens().limpa();
        zv::rel::Visualizador* v = previaSemBloquear([&] { clicaComMouse(t->BtnMdImprimir); }, {});
        QStringList textos;
        if (v) {
            textos = v->modelo().textos();
            v->close();
        }
        if (c.impresso) {
            EXPECT_TRUE(textos.contains(QString::fromUtf8(c.impresso))) << textos.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(textos.contains(QStringLiteral("CLIENTE UM")));
        } else {
            EXPECT_EQ(v, nullptr);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um cliente da lista!")});
        }
    }
}
