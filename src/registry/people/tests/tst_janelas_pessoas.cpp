// The person registries as a store manager meets them on a 1366×768 screen: the windows fit the
// work area, the phones window opens in view, Tab follows the fields on screen, look-up lists
// follow registrations made in other windows, and risky questions default to "Não".
#include "TesteFornecedores.h"

#include "people/funcionarios/CdFuncionario.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace zv::teste;

namespace {

class JanelasPessoas : public TesteFornecedores {
protected:
    void SetUp() override
    {
        TesteFornecedores::SetUp();
        // A maximised main window on a 1366×768 screen.
        p->resize(1366, 768);
        processa();
        cliente(1, QStringLiteral("Maria da Silva"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        fisica(1, QStringLiteral("11144477735"), QStringLiteral("Mari"), QDate(1980, 1, 15));
    }
    QWidget* area() const { return p->mdi()->viewport(); }
    // The window lies wholly in the work area and its Sair button shows there.
    void esperaNaArea(TFrmMdCadastro* t)
    {
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->janelaMdi(), nullptr);
        const QRect janela = t->janelaMdi()->geometry();
        EXPECT_TRUE(area()->rect().contains(janela)) << janela.x() << "," << janela.y() << " " << janela.width() << "x"
                                                    << janela.height();
        const QRect sair(t->BtnMdSair->mapTo(area(), QPoint(0, 0)), t->BtnMdSair->size());
        EXPECT_TRUE(t->BtnMdSair->isVisible());
        EXPECT_TRUE(area()->rect().contains(sair));
    }
    void fechaTudo()
    {
        mensagens().responde({zv::Mensagens::Botao::Nao});
        p->mdi()->closeAllSubWindows();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(JanelasPessoas, CadastrosCabemNaAreaDeTrabalhoComOsBotoesVisiveis)
{
    struct Tela {
        const char* item;
        int tag;
    };
    for (const Tela& c : {Tela{"MiClientes", 11}, Tela{"MiFornecedores", 12}, Tela{"MiFuncio", 13}}) {
        SCOPED_TRACE(c.item);
        auto* t = abre<TFrmMdCadastro>(c.item, c.tag);
        esperaNaArea(t);
        if (!t)
            continue;
        foto(p, QStringLiteral("%1-lista-1366x768.png").arg(QString::fromLatin1(c.item)));
        // The data page too: it scrolls inside the window, the buttons stay.
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        esperaNaArea(t);
        // The customer's page fits its window across: its right column shows whole.
        if (QLatin1String(c.item) == QLatin1String("MiClientes")) {
            auto* rolagem = t->findChild<QScrollArea*>(QStringLiteral("SbxPaginas"));
            ASSERT_NE(rolagem, nullptr);
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
            auto* cliente = static_cast<TFrmCdCliente*>(t);
            for (QWidget* w : std::initializer_list<QWidget*>{cliente->ckbIndIEDest, cliente->CbxCidade, cliente->BtBtnMapa,
                                                              cliente->EdtSUFRAMA}) {
                const QRect r(w->mapTo(rolagem->viewport(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(rolagem->viewport()->rect().contains(r)) << w->objectName().toStdString();
            }
        }
        foto(p, QStringLiteral("%1-1366x768.png").arg(QString::fromLatin1(c.item)));
        fechaTudo();
    }
}

TEST_F(JanelasPessoas, JanelaDeTelefonesAbreDentroDaArea)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    // The customer window moved to the far corner, as a user may leave it.
    t->janelaMdi()->move(area()->width() - t->janelaMdi()->width(), area()->height() - t->janelaMdi()->height());
    zv::teste::clica(t->SBtnTelefone);
    processa();
    auto* fones = p->findChild<TFrmCdTelefone*>();
    ASSERT_NE(fones, nullptr);
    esperaNaArea(fones);
    foto(p, QStringLiteral("telefones-1366x768.png"));
    fechaTudo();
}

// Tab from the first field goes line by line, left to right, as the fields read on screen.
TEST_F(JanelasPessoas, TabDoClienteSegueOsCamposNaTela)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica("BtnMdNovo");
    processa();
    QWidget* pagina = t->TBSheetMdCadastroDados;
    auto lugar = [&](QWidget* w) { return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size()); };
    QWidget* atual = t->DtCadastro;
    atual->setFocus(Qt::TabFocusReason);
    processa();
    QStringList percorridos{atual->objectName()};
    for (int passo = 0; passo < 120; ++passo) {
        QWidget* antes = QApplication::focusWidget();
        ASSERT_NE(antes, nullptr);
        if (antes == t->MmCliente)
            break; // the memo takes Tab as text
        tecla(antes, Qt::Key_Tab);
        QWidget* depois = QApplication::focusWidget();
        ASSERT_NE(depois, nullptr);
        if (!pagina->isAncestorOf(depois))
            break;
        if (depois == antes)
            continue; // a date field's Tab moves between its day, month and year first
        const QRect a = lugar(antes), b = lugar(depois);
        // Lower down, or on the same line further right.
        const bool abaixo = b.top() >= a.bottom() - 4;
        const bool mesmaLinha = b.top() < a.bottom() && a.top() < b.bottom();
        EXPECT_TRUE(abaixo || (mesmaLinha && b.left() > a.left()))
            << antes->objectName().toStdString() << " -> " << depois->objectName().toStdString();
        percorridos << depois->objectName();
    }
    // The natural person's main fields in the order a clerk fills them.
    const QStringList esperados{QStringLiteral("EdtNome"), QStringLiteral("MskCpf"), QStringLiteral("EdtEndereco"),
                                QStringLiteral("EdtCep"), QStringLiteral("CbxTelefone"), QStringLiteral("EdtEmail"),
                                QStringLiteral("CbBtpCli"), QStringLiteral("CbxVendedor")};
    qsizetype ultimo = -1;
    for (const QString& e : esperados) {
        const qsizetype i = percorridos.indexOf(e);
        EXPECT_GT(i, ultimo) << e.toStdString() << " em " << percorridos.join(u' ').toStdString();
        ultimo = std::max(ultimo, i);
    }
    fechaTudo();
}

// A salesperson, region or state registered while the customer screen is open shows in its lists
// when the user comes back to it, and what was being typed stays.
TEST_F(JanelasPessoas, ListasDoClienteSeguemCadastrosFeitosEmOutraJanela)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    clica("BtnMdNovo");
    processa();
    digita(t->EdtNome, QStringLiteral("Padaria Sol"));
    t->CbxRegiao->setCurrentIndex(t->CbxRegiao->findText(QStringLiteral("Norte")));
    EXPECT_EQ(t->CbxRegiao->findText(QStringLiteral("Sul")), -1);

    // The user goes to another window and registers the missing entries there.
    auto* outra = p->mdi()->addSubWindow(new QLabel(QStringLiteral("Outra janela")));
    outra->show();
    p->mdi()->setActiveSubWindow(outra);
    processa();
    sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (3, 'Sul')"));
    sql(QStringLiteral("INSERT INTO Estado (dsUf, nmEstado) VALUES ('XY', 'Estado Novo')"));
    pessoa(140, QStringLiteral("Dora Vendedora"), QStringLiteral("U"));
    sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo) VALUES (140, 1)"));
    p->mdi()->setActiveSubWindow(t->janelaMdi());
    processa();

    EXPECT_NE(t->CbxRegiao->findText(QStringLiteral("Sul")), -1);
    EXPECT_NE(t->CbxEstado->findText(QStringLiteral("XY")), -1);
    EXPECT_NE(t->CbxVendedor->findText(QStringLiteral("Dora Vendedora")), -1);
    EXPECT_EQ(t->CbxRegiao->currentText(), QStringLiteral("Norte"));
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Padaria Sol"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    fechaTudo();
}

TEST_F(JanelasPessoas, ExcluirClientePerguntaComNaoComoPadrao)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    mostra(1);
    mensagens().limpa();
    mensagens().responde({false});
    clica("BtnMdExcluir");
    processa();
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().front().texto, QStringLiteral("Confirma a exclusão deste cliente?"));
    EXPECT_EQ(mensagens().registros().front().padrao, zv::Mensagens::Botao::Nao);
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 1")).toString(), QStringLiteral("Maria da Silva"));
    fechaTudo();
}
