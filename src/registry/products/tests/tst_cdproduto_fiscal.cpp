// Fiscal details of the product screen: the CFOP edits (first digit, existence, the look-up), the
// FCI number (when it may be typed, how it is stored), the product's last movement, the ICMS
// purchase-credit reduction and the price fields of consumption material.
#include "TesteCdProduto.h"
#include "products/consulta/Cfop.h"
#include "products/tela/GravacaoProduto.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/data/DModulo.h"
#include "platform/db/Transacao.h"
#include "frame/util/FiltrosTecla.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace zv::teste;

namespace {

// Calls the protected operations of a screen: a subclass names them, the screen runs them through
// member pointers (the screen itself is never cast to the subclass).
class Fiscal {
    struct Acesso : TFrmCdProduto {
        using TFrmCdProduto::CarregaFCI;
        using TFrmCdProduto::DataUltimaMovimentacao;
        using TFrmCdProduto::verificaCodigoFCI;
    };
    TFrmCdProduto* t;

public:
    explicit Fiscal(TFrmCdProduto* tela) : t(tela) {}
    void CarregaFCI() { (t->*&Acesso::CarregaFCI)(); }
    QDateTime DataUltimaMovimentacao() { return (t->*&Acesso::DataUltimaMovimentacao)(); }
    void verificaCodigoFCI() { (t->*&Acesso::verificaCodigoFCI)(); }
};
Fiscal fiscal(TFrmCdProduto* t) { return Fiscal(t); }

class CdProdutoFiscal : public TesteCdProduto {
protected:
    // The basic registries, CST rows of the FCI origins, a few CFOPs and products 12 (CST 000)
    // and 13 (item type "07").
    void catalogo()
    {
        cadastrosBasicos();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM CFOP"));
        sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('300', 'Estrangeira'), "
                           "('500', 'Nacional com conteúdo importado'), ('800', 'Nacional acima de 70%'), "
                           "('X10', 'Código antigo')"));
        sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota) VALUES "
                           "('1102', '', 'Compra para comercialização', 'COMPRA'), "
                           "('2102', '', 'Compra para comercialização', 'COMPRA FORA'), "
                           "('5102', '', 'Venda de mercadoria', 'VENDA'), "
                           "('5405', '', 'Venda com ST', 'VENDA ST'), "
                           "('6102', '', 'Venda de mercadoria', 'VENDA FORA')"));
        produto({12, QStringLiteral("PARAFUSO 3MM")});
        produto({13, QStringLiteral("SABAO"), {{QStringLiteral("dsTIPO_ITEM"), QStringLiteral("07")}}});
    }

    static void sai(QWidget* campo, QWidget* proximo)
    {
        campo->setFocus(Qt::TabFocusReason);
        processa();
        proximo->setFocus(Qt::TabFocusReason);
        processa();
    }

    // Chooses a tax situation as the user does.
    static void situacao(TFrmCdProduto* t, const QString& cst)
    {
        const int i = t->CbxST->findText(cst, Qt::MatchExactly);
        ASSERT_GE(i, 0) << cst.toStdString();
        t->CbxST->setCurrentIndex(i);
        Q_EMIT t->CbxST->activated(i);
        processa();
    }

    QVariant fci(int produto, const char* coluna)
    {
        return um(QStringLiteral("SELECT %1 FROM FCI WHERE cdproduto = :p").arg(QLatin1String(coluna)),
                  {{"p", produto}});
    }
    int linhasFci() { return um(QStringLiteral("SELECT COUNT(*) FROM FCI")).toInt(); }
};

// Each CFOP edit takes digits only and, at the start of the text, only its own first digit
// (other keys are dropped silently); leaving it with a code the CFOP table lacks (or shorter than
// 4) warns and keeps the focus there; an empty one passes.
TEST_F(CdProdutoFiscal, CfopPrimeiroDigitoEExistencia)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    const auto semBipe = FiltrosTecla::trocaBipe([] {});
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* fica;
        bool avisa;
    };
    const Caso casos[] = {
        {"EdtCFOPD", "6102", "", false},    {"EdtCFOPD", "5102", "5102", false}, {"EdtCFOPD", "5a1b0", "510", true},
        {"EdtCFOPD", "5999", "5999", true}, {"EdtCFOPF", "5102", "", false},     {"EdtCFOPF", "6102", "6102", false},
        {"edtCFOPentradaD", "1102", "1102", false}, {"edtCFOPentradaD", "2202", "", false},
        {"edtCFOPentradaF", "2102", "2102", false}, {"edtCFOPentradaF", "21023", "2102", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        auto* campo = acha<QLineEdit>(t, QString::fromLatin1(c.campo));
        campo->setFocus(Qt::TabFocusReason);
        campo->clear();
        digita(campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.fica));
        mensagens().limpa();
        t->edtCdControleFCI->setFocusPolicy(Qt::StrongFocus);
        t->EdtMercosul->setFocus(Qt::TabFocusReason);
        processa();
        if (c.avisa) {
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CFOP não cadastrado")});
            ASSERT_FALSE(mensagens().registros().empty());
            EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Aviso"));
            EXPECT_TRUE(campo->hasFocus());
            EXPECT_EQ(campo->selectedText(), campo->text());
            // The field keeps the focus until it holds a known code or nothing.
            campo->clear();
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList());
        }
    }

    // The rule holds on the text as it would stand, however typed: a wrong first key after Home,
    // a code typed over the selected text (as after tabbing in, or after the warning): each box
    // keeps its code; the first digit deleted only where the next one is the box's own.
    const struct {
        const char* campo;
        const char* codigo;
        const char* errado;
        const char* aposDelete;
    } sobre[] = {{"EdtCFOPD", "5102", "6102", "5102"}, {"EdtCFOPF", "6102", "5102", "6102"},
                 {"edtCFOPentradaD", "1102", "2202", "102"}, {"edtCFOPentradaF", "2102", "1101", "2102"}};
    for (const auto& c : sobre) {
        SCOPED_TRACE(c.campo);
        auto* campo = acha<QLineEdit>(t, QString::fromLatin1(c.campo));
        campo->setFocus(Qt::TabFocusReason);
        campo->setText(QString::fromLatin1(c.codigo));
        tecla(campo, Qt::Key_Home);
        digita(campo, QString::fromLatin1(c.errado).left(1));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.codigo));
        campo->selectAll();
        digita(campo, QString::fromLatin1(c.errado));
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.codigo));
        tecla(campo, Qt::Key_Home);
        tecla(campo, Qt::Key_Delete);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.aposDelete));
        campo->setText(QString::fromLatin1(c.codigo));
    }
    FiltrosTecla::trocaBipe(semBipe);
}

// "*" opens the CFOP look-up listing the field's codes; Enter writes the chosen code into that
// field, and the screen comes back; a code of another first digit is refused.
TEST_F(CdProdutoFiscal, CfopPelaPesquisa)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    struct Caso {
        const char* campo;
        const char* filtro; // replaces the pre-filled first digit when given
        const char* fica;
        bool avisa;
    };
    const Caso casos[] = {
        {"EdtCFOPD", nullptr, "5102", false},
        {"EdtCFOPF", nullptr, "6102", false},
        {"edtCFOPentradaF", nullptr, "2102", false},
        {"edtCFOPentradaD", "2", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* campo = acha<QLineEdit>(t, QString::fromLatin1(c.campo));
        campo->clear();
        campo->setFocus(Qt::TabFocusReason);
        tecla(campo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        processa();
        auto* consulta = p->findChild<zv::cadprodutos::TFrmCFOP*>();
        ASSERT_NE(consulta, nullptr);
        if (c.filtro) {
            consulta->edtConsulta->setText(QString::fromLatin1(c.filtro));
            processa();
        }
        QStringList listados;
        for (int i = 0; i < consulta->ADOQryConsulta->rowCount(); ++i)
            listados << consulta->ADOQryConsulta->index(i, 0).data().toString();
        if (!c.filtro) {
            EXPECT_FALSE(listados.isEmpty());
            for (const QString& cfop : listados)
                EXPECT_TRUE(cfop.startsWith(QString(QChar::fromLatin1(c.fica[0])))) << cfop.toStdString();
        }
        mensagens().limpa();
        tecla(consulta->edtConsulta, Qt::Key_Return);
        for (int i = 0; i < 3; ++i) {
            processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(p->findChild<zv::cadprodutos::TFrmCFOP*>(), nullptr);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(!mensagens().textos().isEmpty(), c.avisa);
        EXPECT_FALSE(t->window()->isMinimized());
    }
}

// The FCI number may be typed only for the origins 3, 5 and 8 of the tax situation (first
// character; a letter counts as 0) and while the product is being changed; other origins empty it.
TEST_F(CdProdutoFiscal, FciSoParaAsOrigens358)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* cst;
        bool editavel;
    };
    const Caso casos[] = {{"300", true}, {"060", false}, {"500", true}, {"X10", false}, {"800", true}, {"000", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        t->edtCdControleFCI->setText(QStringLiteral("ABCDEF01-1234-5678-9ABC-DEF012345678"));
        situacao(t, QString::fromLatin1(c.cst));
        EXPECT_EQ(!t->edtCdControleFCI->isReadOnly(), c.editavel);
        EXPECT_EQ(t->edtCdControleFCI->focusPolicy() != Qt::NoFocus, c.editavel);
        EXPECT_EQ(t->edtCdControleFCI->text().contains(QLatin1String("ABCDEF01")), c.editavel);
    }
    // Browsing: shown, never typed.
    situacao(t, QStringLiteral("300"));
    clica(t->BtnMdCancelar);
    fiscal(t).verificaCodigoFCI();
    EXPECT_TRUE(t->edtCdControleFCI->isReadOnly());
}

// Saving an FCI number (as the save stores it: numeroFciGravado, then TDAOProduto::GravaFCI): a
// first one is inserted; the same again changes nothing; a new one keeps the replaced one as the
// old number; an empty number for a product without a row writes nothing. It joins the caller's
// transaction on the connection chosen, and goes with its rollback.
TEST_F(CdProdutoFiscal, SalvaFciInsereTrocaEAcompanhaATransacao)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    const QString a = QStringLiteral("AAAAAAAA-1111-2222-3333-444444444444");
    const QString b = QStringLiteral("BBBBBBBB-1111-2222-3333-444444444444");
    // The FCI edit's text: the mask alone holds no number; a typed one is kept, trimmed.
    struct Numero {
        QString texto, gravado;
    };
    const Numero numeros[] = {{QString(), QString()},
                              {QStringLiteral("    -    -    -    -            "), QString()},
                              {a, a},
                              {QStringLiteral("AAAAAAAA-1111-    -    -            "), QStringLiteral("AAAAAAAA-1111-    -    -")}};
    for (const Numero& n : numeros)
        EXPECT_EQ(zv::cadprodutos::numeroFciGravado(n.texto), n.gravado) << n.texto.toStdString();
    // The product-master connection (`web`) or the main one; a transaction open there is joined.
    const QSqlDatabase web = DModulo->abreConexaoWEB();
    const auto grava = [&](const QString& codigo, int produto, bool nuvem) {
        zv::db::Transacao tr(nuvem ? web : db());
        TDAOProduto::GravaFCI(tr, produto, zv::cadprodutos::numeroFciGravado(codigo));
        tr.confirma();
    };

    grava(QStringLiteral("    -    -    -    -            "), 12, false);
    EXPECT_EQ(linhasFci(), 0);
    grava(a, 12, false);
    EXPECT_EQ(fci(12, "cdControleFCI").toString(), a);
    EXPECT_TRUE(fci(12, "cdControleFCIOLD").isNull());
    grava(a, 12, false);
    EXPECT_EQ(fci(12, "cdControleFCI").toString(), a);
    EXPECT_TRUE(fci(12, "cdControleFCIOLD").isNull()) << "the same number leaves the row alone";
    grava(b, 12, false);
    EXPECT_EQ(fci(12, "cdControleFCI").toString(), b);
    EXPECT_EQ(fci(12, "cdControleFCIOLD").toString(), a);
    EXPECT_EQ(linhasFci(), 1);

    // Inside the caller's transaction: undone with it.
    {
        zv::db::Transacao tr(db());
        grava(a, 12, false);
        grava(a, 13, false);
        EXPECT_TRUE(zv::db::Transacao::aberta(db())) << "the caller's transaction is still open";
        tr.desfaz();
    }
    EXPECT_EQ(fci(12, "cdControleFCI").toString(), b);
    EXPECT_EQ(fci(12, "cdControleFCIOLD").toString(), a);
    EXPECT_EQ(linhasFci(), 1);

    // The product-master connection: joins the transaction open there.
    {
        zv::db::Transacao tr(web);
        grava(a, 13, true);
        EXPECT_EQ(zv::db::escalar(web, QStringLiteral("SELECT cdControleFCI FROM FCI WHERE cdproduto = 13")).toString(), a);
        tr.desfaz();
    }
    EXPECT_EQ(linhasFci(), 1);
    grava(a, 13, true);
    EXPECT_EQ(fci(13, "cdControleFCI").toString(), a);

    // The load shows the stored number.
    t->EdtCodProd->setText(QStringLiteral("12"));
    fiscal(t).CarregaFCI();
    EXPECT_EQ(t->edtCdControleFCI->text(), b);
}

// The last movement: the latest moment of a purchase ("C") or status-P launch holding the product;
// other launches do not count; a product never moved has none.
TEST_F(CdProdutoFiscal, DataUltimaMovimentacao)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    const auto lancto = [this](const char* numero, const char* status, const QDateTime& quando, int produto) {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtDataHora) VALUES (:n, 100, :s, :d)"),
            {{"n", QString::fromLatin1(numero)}, {"s", QString::fromLatin1(status)}, {"d", quando}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES (:n, 100, :s, "
                           ":p, 1)"),
            {{"n", QString::fromLatin1(numero)}, {"s", QString::fromLatin1(status)}, {"p", produto}});
    };
    const QDateTime base(QDate(2026, 11, 3), QTime(10, 15, 30));
    EXPECT_FALSE(fiscal(t).DataUltimaMovimentacao().isValid()) << "never moved";
    lancto("1", "V", base.addDays(9), 12);    // a sale: not counted
    lancto("2", "C", base, 12);               // a purchase
    lancto("3", "P", base.addDays(2), 12);    // status P
    lancto("4", "C", base.addDays(30), 13);   // another product
    struct Caso {
        int produto;
        QDateTime esperado;
    };
    const Caso casos[] = {{12, base.addDays(2)}, {13, base.addDays(30)}, {77, QDateTime()}};
    for (const Caso& c : casos) {
        t->EdtCodProd->setText(QString::number(c.produto));
        EXPECT_EQ(fiscal(t).DataUltimaMovimentacao(), c.esperado) << c.produto;
    }
}

// The purchase-credit reduction takes 0 to 100; anything else is refused and reset; the SPED
// reduction is rewritten with two decimals.
TEST_F(CdProdutoFiscal, ReducaoDoCreditoDeCompra)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    struct Caso {
        const char* digitado;
        const char* fica;
        bool recusa;
    };
    const Caso casos[] = {{"100", "100,00", false}, {"100,01", "0,00", true}, {"-1", "0,00", true},
                          {"0", "0,00", false},     {"33,5", "33,50", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        t->EdtRedIcmComp->setText(QString::fromLatin1(c.digitado));
        mensagens().limpa();
        sai(t->EdtRedIcmComp, t->EdtFrete);
        EXPECT_EQ(t->EdtRedIcmComp->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(mensagens().textos(),
                  c.recusa ? QStringList{QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!")} : QStringList());
    }

    t->edtDistRed->setText(QStringLiteral("12,5"));
    t->pgSped->edtDistRedExit();
    EXPECT_EQ(t->edtDistRed->text(), QStringLiteral("12,50"));
}

// Consumption material (item type "07") shows its price fields closed; another product opens them.
TEST_F(CdProdutoFiscal, MaterialDeConsumoFechaOsPrecos)
{
    catalogo();
    TFrmCdProduto* t = mostrando(13);
    ASSERT_NE(t, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{t->EdtMargem, t->EdtValor, t->EdtVlatacado, t->Label37, t->Label55})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("0,00"));

    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    processa();
    listaPorCodigo(t, QStringLiteral("12"));
    mostra(t, 12);
    for (QWidget* w : std::initializer_list<QWidget*>{t->EdtMargem, t->EdtValor, t->EdtVlatacado, t->Label37, t->Label55})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // The tax page with its CFOPs and FCI number.
    clica(t->BtnMdAlterar);
    situacao(t, QStringLiteral("500"));
    t->EdtCFOPD->setText(QStringLiteral("5102"));
    t->EdtCFOPF->setText(QStringLiteral("6102"));
    t->edtCFOPentradaD->setText(QStringLiteral("1102"));
    t->edtCFOPentradaF->setText(QStringLiteral("2102"));
    t->edtCdControleFCI->setText(QStringLiteral("ABCDEF01-1234-5678-9ABC-DEF012345678"));
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    foto(t->window(), QStringLiteral("cdproduto-fiscal.png"));
}

} // namespace
