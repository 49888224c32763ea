// A value the product screen refused on leaving its box is never saved: not on Tab then Alt+S, not
// on Alt+S pressed twice, not on two clicks on Salvar. The row stays as stored, the screen stays in
// its change and no success is told.
#include "TesteCdProduto.h"
#include "products/tela/RegistroProduto.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

using namespace zv::teste;

namespace {

// Both tests open the screen once through abre() and run many rounds on it. A round opens a change
// with altera(), puts bad text in a box, tries to save, checks messages, status and stored row,
// then cancels. The cancel matters: the next altera() shows a product and starts a new change on
// the same screen.
class CdProdutoRecusas : public TesteCdProduto {
protected:
    TFrmCdProduto* abre()
    {
        // A drugstore: the medicine fields (P.M.C.) are typed in.
        EstadoLogin().ramoAtividade = QStringLiteral("D");
        cadastrosBasicos();
        // 500 is chosen by the FCI test and 010 is stored on product 13, so both codes are
        // registered before the products are created.
        sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES "
                           "('500', 'Importada, tributada integralmente'), ('010', 'Tributada com cobrança por ST')"));
        // The stored figures differ from what the malformed texts could be read as: a minimum
        // quantity of 4 would no longer match the snapshot if "2,,5" were saved as 2,5 or as 0.
        const auto linha = [](const char* cst) {
            return aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("DESCRICAO FISCAL")},
                           {QStringLiteral("dsSituacaoTributaria"), QString::fromLatin1(cst)},
                           {QStringLiteral("vlCompra"), 5.0},
                           {QStringLiteral("nrQtdMinima"), 4.0},
                           {QStringLiteral("nrQtdAtacarejo"), 6.0},
                           {QStringLiteral("nrIcmsSub"), 3.0},
                           {QStringLiteral("PrecoMaxConsumidor"), 30.0},
                           {QStringLiteral("MVAST"), 40.0}});
        };
        // 12 of full ICMS, 13 under substitution (its MVA box shown).
        produto({12, QStringLiteral("PARAFUSO 3MM"), linha("000")});
        produto({13, QStringLiteral("PORCA 5MM"), linha("010")});
        TFrmCdProduto* t = abreProdutos();
        if (t)
            listaJa(t, QStringLiteral("1"));
        return t;
    }

    void altera(TFrmCdProduto* t, int pagina, int codigo = 12)
    {
        mostra(t, codigo);
        clica(t->BtnMdAlterar);
        t->PgCtrolDadosProdutos->setCurrentIndex(pagina);
        processa();
        // Cleared last, so that messages shown while loading or entering the page are not taken
        // for the refusal the test waits for.
        mensagens().limpa();
    }

    // The text typed over the box: a key, as the user types, then the malformed text the filter
    // would let through piece by piece.
    void digitaMalformado(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::OtherFocusReason);
        processa();
        // A failed ASSERT leaves only this helper, not the test that called it; the long text
        // tells which widget held the focus instead and whether the box was visible and enabled.
        ASSERT_EQ(QApplication::focusWidget(), e) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "") << " ["
                                                 << (qobject_cast<QLineEdit*>(QApplication::focusWidget()) ? qobject_cast<QLineEdit*>(QApplication::focusWidget())->text().toStdString() : "")
                                                 << "] vis=" << e->isVisible() << " en=" << e->isEnabled() << " fp=" << int(e->focusPolicy()) << " " << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
        e->selectAll();
        // setText() emits textChanged but not textEdited, so a typed key comes first to make this
        // a user's edit; the selection above lets the 9 replace the old value.
        digita(e, QStringLiteral("9"));
        e->setText(texto);
    }

    // The inner tabs that hold the box come to the front, as the user clicks them.
    static void mostraAbas(QWidget* e)
    {
        // QTabWidget keeps its pages inside an inner stacked widget, so a page's grandparent is
        // the tab widget; indexOf() confirms that w really is one of its pages. The climb goes on
        // up to the top, so nested tabs are all brought forward.
        for (QWidget* w = e; w && w->parentWidget(); w = w->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
                abas && abas->indexOf(w) >= 0)
                abas->setCurrentWidget(w);
        processa();
    }

    // The key goes to whatever holds the focus at that moment, so a second press follows the focus
    // to where the refusal left it.
    static void altS() { tecla(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }

    bool contouSucesso()
    {
        // Looks through all messages since the last limpa(), not just the latest, so a success
        // followed by another warning still counts.
        for (const QString& m : mensagens().textos())
            if (m.contains(QStringLiteral("sucesso")))
                return true;
        return false;
    }
};

} // namespace

TEST_F(CdProdutoRecusas, ValorRecusadoNaoESalvoDeJeitoNenhum)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    using Tela = TFrmCdProduto;
    // Pointers to members let the table be written apart from the screen's instance; t->*c.caixa
    // finds the box in each round. Only the MVA row overrides the default product 12, because its
    // box needs product 13.
    const struct {
        const char* nome;
        QLineEdit* Tela::*caixa;
        int pagina;
        const char* texto;
        int produto = 12;
    } caixas[] = {
        {"Qtd Atacarejo", &Tela::EdtFatorAtacarejo, Tela::Geral, "2,,5"},
        {"Qtd Mínima", &Tela::EdtQtdMinima, Tela::Geral, "2,,5"},
        {"Preço de Compra", &Tela::EdtValCompra, Tela::ComposicaoPreco, "1,2,3"},
        {"ICMS Substituto", &Tela::Edt_IcmsSub, Tela::ComposicaoPreco, "1,2,3"},
        {"Atacado", &Tela::EdtVlatacado, Tela::ComposicaoPreco, "0,1,8"},
        {"Margem Lucro", &Tela::EdtMargem, Tela::ComposicaoPreco, "2,5,0"},
        {"P.M.C.", &Tela::edtPrecoMaxConsumidor, Tela::InfoTributaria, "1,2,3"},
        {"MVA", &Tela::EdtMVAST, Tela::InfoTributaria, "12,345", 13},
    };
    // The ways differ in when the box is left: Tab leaves it before the save is asked for, while
    // the doubled key or click starts with the focus still in the box and repeats the save after
    // the first refusal. processa() between steps lets the focus and message handling finish.
    const struct {
        const char* nome;
        std::function<void(Tela*, QLineEdit*)> salva;
    } maneiras[] = {
        {"Tab e Alt+S", [](Tela*, QLineEdit* e) { tecla(e, Qt::Key_Tab); processa(); altS(); processa(); }},
        {"Alt+S duas vezes", [](Tela*, QLineEdit*) { altS(); processa(); altS(); processa(); }},
        {"Salvar clicado duas vezes", [](Tela* t, QLineEdit*) {
             clicaComMouse(t->BtnMdSalvar); processa(); clicaComMouse(t->BtnMdSalvar); processa(); }},
        {"Tab e Salvar pela página do meio", [](Tela* t, QLineEdit* e) {
             // Moving to another page after Tab means the save starts with the refused box out of
             // sight.
             tecla(e, Qt::Key_Tab); processa(); t->PgCtrolDadosProdutos->setCurrentIndex(Tela::Sped); processa();
             clica(t->BtnMdSalvar); processa(); }},
    };
    // Taken once before the 32 rounds (8 boxes by 4 ways), so a write that slipped through in one
    // round also shows in the later rounds of the same product.
    const QString antes12 = zv::cadprodutos::snapshotXml(db(), 12);
    const QString antes13 = zv::cadprodutos::snapshotXml(db(), 13);
    for (const auto& c : caixas) {
        const QString& antes = c.produto == 12 ? antes12 : antes13;
        for (const auto& m : maneiras) {
            SCOPED_TRACE(std::string(c.nome) + " / " + m.nome);
            altera(t, c.pagina, c.produto);
            QLineEdit* e = t->*c.caixa;
            mostraAbas(e);
            ASSERT_TRUE(e->isVisibleTo(t)) << "a caixa não está à vista";
            digitaMalformado(e, QString::fromUtf8(c.texto));
            m.salva(t, e);
            // An unchanged row alone would not prove a refusal, since a save that did nothing
            // would pass too; a message must also have been shown.
            EXPECT_FALSE(mensagens().textos().isEmpty()) << "nenhuma recusa foi mostrada";
            EXPECT_FALSE(contouSucesso()) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(t->Status, Tela::Alterar) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(zv::cadprodutos::snapshotXml(db(), c.produto), antes);
            // Cancelled only after the checks, because cancelling ends the Alterar status tested
            // above.
            clica(t->BtnMdCancelar);
            processa();
        }
    }
}

// An FCI code of 31 characters, refused as incomplete, is not stored by the next save key or click.
TEST_F(CdProdutoRecusas, FciIncompletoNaoESalvo)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    const QString antes = zv::cadprodutos::snapshotXml(db(), 12);
    // Three runs of ten digits plus one make 31 characters, one short of the 32 the message asks
    // for.
    const QString incompleto = QStringLiteral("1234567890123456789012345678901");
    for (int maneira = 0; maneira < 3; ++maneira) {
        SCOPED_TRACE(maneira);
        altera(t, TFrmCdProduto::InfoTributaria);
        // Product 12 is stored with CST 000 and each round's cancel drops the choice, so 500 is
        // chosen again every time. A save that got through would therefore change the CST in the
        // snapshot as well as the FCI code.
        escolhe(t->CbxST, QStringLiteral("500"));
        mensagens().limpa();
        QLineEdit* fci = t->edtCdControleFCI;
        fci->setFocus(Qt::OtherFocusReason);
        fci->selectAll();
        // A typed key before setText(), for the same reason as in digitaMalformado().
        digita(fci, QStringLiteral("1"));
        fci->setText(incompleto);
        // Way 0 presses Alt+S twice from the box, way 1 leaves by Tab and presses it once, way 2
        // clicks Salvar twice; the trace shows this number when a check fails.
        if (maneira == 0) {
            altS(); processa(); altS(); processa();
        } else if (maneira == 1) {
            tecla(fci, Qt::Key_Tab); processa(); altS(); processa();
        } else {
            clicaComMouse(t->BtnMdSalvar); processa(); clicaComMouse(t->BtnMdSalvar); processa();
        }
        // Searched for among all the messages, since a repeated attempt may show the refusal more
        // than once or others beside it.
        EXPECT_TRUE(mensagens().textos().contains(QStringLiteral("O código de controle da FCI deve possuir 32 caracteres!")));
        EXPECT_FALSE(contouSucesso());
        EXPECT_EQ(zv::cadprodutos::snapshotXml(db(), 12), antes);
        clica(t->BtnMdCancelar);
        processa();
    }
}
