/*
 * Exercises the supervisor release of sales, discounts and settlements: who may grant, what a
 * grant does to the sale or the settlement, and what gets logged. Two fakes stand in for the
 * screens behind the dialog, so a test hands one over, submits a user and password, then reads the
 * fake's recorded calls, pending event or edit boxes. The kind of release, the refusal count, the
 * dialog factory and the percentage prompt are static state shared between dialogs, so several
 * tests set them first and put them back at the end. The last two tests check the credit
 * procedures and the restrictions dialog against the database.
 */
#include "TesteVendas.h"

#include "TextoTeste.h"
#include "frame/shell/LimiteTentativas.h"
#include "sales/liberacao/AlvosLiberacao.h"
#include "sales/liberacao/FrmCancelamentoVenda.h"
#include "sales/liberacao/FrmLiberaVendas.h"
#include "sales/liberacao/PermissaoVenda.h"
#include "sales/liberacao/ProcedimentosLiberacao.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace zv::vendas;
using zv::Currency;
using zv::teste::moeda;

namespace {

// The sale as the supervisor dialog sees it, recording what the dialog asked of it.
class VendaFalsa : public TVendaEmLiberacao {
public:
    // Chooses the branch the dialog takes: "0" concerns the discount on the whole sale, "1" grants
    // it on one item, and "2" is used below to refuse an item on cancel.
    QString flag = QStringLiteral("0");
    QString desconto = QStringLiteral("12,00000");
    // The total already has the discount taken off: 100,00 less 12 % is 88,00. The logged value is
    // worked out from this figure.
    QString total = QStringLiteral("88,00");
    TLogEvento log;
    // Kept in call order, so a test can compare the whole list and catch an extra or missing call
    // as well as a wrong one.
    QStringList chamadas;
    QString vFlagLiberacao() const override { return flag; }
    QString descontoEmLiberacao() const override { return desconto; }
    QString totalEmLiberacao() const override { return total; }
    // Handed out by reference: what the dialog fills in stays in log and can be read after the
    // dialog is destroyed.
    TLogEvento& eventoPendente() override { return log; }
    void concedeDescontoTotal() override { chamadas << QStringLiteral("concedeTotal"); }
    void concedeDescontoItem() override { chamadas << QStringLiteral("concedeItem"); }
    void recusaDescontoTotal() override { chamadas << QStringLiteral("recusaTotal"); }
    void recusaDescontoItem() override { chamadas << QStringLiteral("recusaItem"); }
};

// The settlement screen under a kind "1" or "5" release.
class BaixaFalsa : public TBaixaEmLiberacao {
public:
    // Must stay declared before the edits. It has to exist when they take it as parent, and since
    // members are destroyed in reverse order, the edits detach themselves before tela goes; the
    // other way round tela would delete children that are members of this object.
    QWidget tela;
    QLineEdit soma{QStringLiteral("200,00"), &tela};
    QLineEdit acrescimo{QStringLiteral("5,00"), &tela};
    QLineEdit baixa{&tela};
    // Starts true so that the test can see the dialog switch the settlement off while it is open
    // and on again once the release is granted.
    bool habilitada = true;
    void habilitaBaixa(bool h) override { habilitada = h; }
    QLineEdit* EdtSomaCheque() override { return &soma; }
    QLineEdit* EdtAcrescimo() override { return &acrescimo; }
    QLineEdit* EdtBaixa() override { return &baixa; }
};

} // namespace

// Fixes the maximum discount at 10 %, the boundary the discount cases are built around, and offers
// one helper to submit a login to the dialog.
class Liberacao : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        // The limit is inclusive: 10,00000 still counts as within it and asks for tag 613, while
        // 12,00000 is above it and asks for tag 615.
        EstadoLogin().dsPorcDesconto = 10;
        registraProcedimentosLiberacao();
    }
    // Calls the password box's handler directly, without a key event, so the outcome can be read
    // on the next line.
    void tenta(TFrmCancelamentoVenda& d, const char* usuario, const char* senha)
    {
        d.EdtUsuario->setText(QString::fromLatin1(usuario));
        d.EdtSenha->setText(QString::fromLatin1(senha));
        d.EdtSenhaKeyPress();
    }
};

TEST_F(Liberacao, PermissaoPelaPessoaComVisualizarEmBranco)
{
    direito("SUPER", 615);
    // The right's row exists but carries a blank, and that must count as no right at all: 613
    // answers "N" below although the person has an entry for it.
    direito("SUPER", 613, QStringLiteral(" "));
    EXPECT_EQ(possui_Permissao(QStringLiteral("615"), QStringLiteral("8")), QStringLiteral("S"));
    EXPECT_EQ(possui_Permissao(QStringLiteral("613"), QStringLiteral("8")), QStringLiteral("N"));
    // 8 is SUPER's code; 7 is somebody else, so a right must not leak from one person to another.
    EXPECT_EQ(possui_Permissao(QStringLiteral("615"), QStringLiteral("7")), QStringLiteral("N"));
    // A person code that is not a number is answered "N" like a missing right.
    EXPECT_EQ(possui_Permissao(QStringLiteral("615"), QStringLiteral("x")), QStringLiteral("N"));
}

TEST_F(Liberacao, DescontoDaVendaPelaEtiquetaDoLimiteEEventoPendente)
{
    direito("SUPER", 615);
    const struct {
        const char* desconto;
        const char* tag;
        const char* evento;
    } casos[] = {
        {"12,00000", "615", "Autorizou desconto de 12,00000 %, ACIMA do limite"},
        {"10,00000", "613", "Autorizou desconto de 10,00000 %, ACIMA do limite"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desconto);
        // The tag is checked by itself first, so a wrong limit comparison shows up here and not
        // just as a puzzling refusal in the dialog.
        EXPECT_EQ(TFrmCancelamentoVenda::tagDesconto(QString::fromLatin1(c.desconto)), QString::fromLatin1(c.tag));
    }
    // Above the maximum, SUPER holds 615: granted, the sale recomputed and the event filled.
    TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("0");
    VendaFalsa venda;
    {
        // The inner block destroys the dialog before the sale is examined; what was granted must
        // live in the sale, not in the dialog.
        TFrmCancelamentoVenda d(nullptr);
        d.defineVenda(&venda);
        tenta(d, "SUPER", "s3nha");
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(venda.chamadas, QStringList{QStringLiteral("concedeTotal")});
    EXPECT_EQ(venda.log.dsEvento, QString::fromLatin1(casos[0].evento));
    EXPECT_EQ(venda.log.cdOpcao, QStringLiteral("18"));
    EXPECT_EQ(venda.log.cdUsuario, 8);
    // The percentage is applied to the total as shown, already discounted: 88,00 x 12 / 100 =
    // 10,56. Taking it from the price before discount would give 12,00.
    EXPECT_EQ(venda.log.vlValor, moeda("10,56"));
    // Within the maximum the check asks 613, which SUPER lacks: refused, and the dialog stays.
    venda = VendaFalsa();
    // The sale was just replaced by a fresh one, which empties chamadas and log, so the checks
    // below speak of this attempt alone. The discount now sits exactly on the limit.
    venda.desconto = QStringLiteral("10,00000");
    TFrmCancelamentoVenda d(nullptr);
    d.defineVenda(&venda);
    tenta(d, "SUPER", "s3nha");
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(venda.chamadas.isEmpty());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    // The right is given and the flag changed while the refused dialog is still open. The second
    // attempt succeeds, so both are read at each attempt and not kept from when the sale was
    // handed over.
    direito("SUPER", 613);
    venda.flag = QStringLiteral("1");
    tenta(d, "SUPER", "s3nha");
    EXPECT_EQ(venda.chamadas, QStringList{QStringLiteral("concedeItem")});
    // The event reads "ACIMA do limite" whichever tag was checked.
    EXPECT_EQ(venda.log.dsEvento, QStringLiteral("Autorizou desconto em um item, ACIMA do limite"));
    // For a single item no amount is worked out: the event keeps a zero value, and its text names
    // the item instead of a percentage.
    EXPECT_EQ(venda.log.vlValor, Currency());
    // The whole-sale grant within the limit, now that SUPER holds 613; the event carries the
    // percentage again, in the words of the second case above.
    VendaFalsa dentro;
    dentro.desconto = QStringLiteral("10,00000");
    TFrmCancelamentoVenda d2(nullptr);
    d2.defineVenda(&dentro);
    tenta(d2, "SUPER", "s3nha");
    EXPECT_EQ(dentro.chamadas, QStringList{QStringLiteral("concedeTotal")});
    EXPECT_EQ(dentro.log.dsEvento, QString::fromLatin1(casos[1].evento));
}

// Refusals are counted per class and not per dialog, and each one leaves a log row that must not
// reveal what was typed.
TEST_F(Liberacao, SenhaErradaContaNoLimiteCompartilhadoESemTextoNoLog)
{
    direito("SUPER", 615);
    TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("0");
    VendaFalsa venda;
    TFrmCancelamentoVenda d(nullptr);
    d.defineVenda(&venda);
    // The first six characters of the password are not the password.
    tenta(d, "SUPER", "s3nhaX");
    // A recognisable text, so that the search for "segredo" further down would find it if the
    // typed password reached the log.
    tenta(d, "SUPER", "segredo-digitado");
    EXPECT_EQ(TFormLiberaAutorizacao::recusas(), 2);
    EXPECT_TRUE(venda.chamadas.isEmpty());
    // Each refusal writes one row with option 13, so two failed attempts give two rows.
    const QString log = um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '13'")).toString();
    EXPECT_EQ(log, QStringLiteral("2"));
    // Both text columns are searched, since the password could slip into the changed data as
    // easily as into the event's description.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE '%segredo%' "
                                "OR DadosAlteracao LIKE '%segredo%'"))
                  .toInt(),
              0);
    // Past the allowed refusals the password box waits.
    TFormLiberaAutorizacao::defineAtraso([](int) { return 60000; });
    // The third refusal. The delay set above returns 60000 whatever count it receives, so the box
    // is still waiting when its state is read, however slow the run.
    tenta(d, "SUPER", "errada");
    EXPECT_FALSE(d.EdtSenha->isEnabled());
    // The count would otherwise outlive this dialog, because it does not belong to it.
    TFormLiberaAutorizacao::zeraRecusas();
}

TEST_F(Liberacao, EscNaVendaAnulaDescontoOuVoltaOPrecoDoItem)
{
    TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("0");
    VendaFalsa venda;
    {
        TFrmCancelamentoVenda d(nullptr);
        d.defineVenda(&venda);
        // Cancelling is an answer too: the sale is told to refuse the discount, and the shared
        // release kind turns to "X" so the screen behind can tell it from a grant.
        d.Cancela();
    }
    EXPECT_EQ(TFormPrincipal::TipoLiberacaoTexto, QStringLiteral("X"));
    venda.flag = QStringLiteral("2");
    // The first cancel left "X" here, so the kind is set again for the second dialog to start from
    // the same point.
    TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("0");
    {
        TFrmCancelamentoVenda d(nullptr);
        d.defineVenda(&venda);
        d.Cancela();
    }
    // One sale served both dialogs, so the list shows the two refusals in order and also that
    // neither cancel granted anything.
    EXPECT_EQ(venda.chamadas, (QStringList{QStringLiteral("recusaTotal"), QStringLiteral("recusaItem")}));
}

TEST_F(Liberacao, TransferenciaPelaTelaPrincipalZeraOTipo)
{
    registraTelaLiberacao();
    direito("SUPER", 852);
    QString banner;
    // The factory lets the test get hold of a dialog that the main screen creates and shows by
    // itself.
    TFormPrincipal::defineFabricaLiberacao([&banner](QWidget* pai) -> QDialog* {
        auto* d = new TFrmCancelamentoVenda(pai);
        // Typed as the supervisor would once the dialog is up.
        QMetaObject::invokeMethod(
            d,
            [d, &banner] {
                // Read inside the queued call, when the main screen has already taken the dialog
                // over, and copied out because the dialog may be gone when the test compares it.
                banner = d->lblBanner->text();
                d->EdtUsuario->setText(QStringLiteral("SUPER"));
                d->EdtSenha->setText(QStringLiteral("s3nha"));
                d->EdtSenhaKeyPress();
            },
            Qt::QueuedConnection);
        // The dialog is returned before the queued call runs. A direct call would submit the
        // password while the factory was still working, before the main screen had shown anything.
        return d;
    });
    p->subirTelaSenhaParaLibercao(7);
    EXPECT_EQ(banner, QStringLiteral("Liberação para pagamento via transferência bancária"));
    // A granted release leaves no kind pending, so the next one does not start as a transfer.
    EXPECT_EQ(TFormPrincipal::TipoLiberacao, 0);
    // Replaces the factory above, which holds a reference to the local banner and must not be
    // called once this test has returned.
    registraTelaLiberacao();
}

// Follows a kind "5" release from opening to deletion: the settlement is locked, the percentage is
// asked, the sum is reduced and the surcharge dropped.
TEST_F(Liberacao, DescontoEmPorcentagemNaBaixa)
{
    direito("SUPER", 614);
    BaixaFalsa baixa;
    // The prompt is a replaceable function shared by the class; it is saved here and restored at
    // the end so other tests do not get a fixed 10.
    TFrmCancelamentoVenda::PedePercentual antes = TFrmCancelamentoVenda::pedePercentual();
    TFrmCancelamentoVenda::pedePercentual() = [](QWidget*) { return std::optional<QString>(QStringLiteral("10")); };
    // The call returns with the dialog still open, and the dialog deletes itself after the grant.
    // The QPointer turns null at that moment, which a plain pointer could not show.
    QPointer<TFrmCancelamentoVenda> d = abreLiberacaoBaixa(&baixa, QStringLiteral("5"), nullptr);
    EXPECT_FALSE(baixa.habilitada);
    EXPECT_EQ(d->lblBanner->text(), QStringLiteral("< Liberar desconto na(s) parcelas(s) >"));
    // The pop-up menu holds "Ajuda..." on F1 with its hint; choosing it neither closes nor grants.
    ASSERT_NE(d->findChild<QMenu*>(QStringLiteral("PopupMenu1")), nullptr);
    QAction* ajuda = d->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->findChild<QAction*>(QStringLiteral("F1Ajuda1"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Ajuda..."));
    EXPECT_EQ(ajuda->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(ajuda->statusTip(), QStringLiteral("Arquivo de Help"));
    EXPECT_EQ(d->contextMenuPolicy(), Qt::CustomContextMenu);
    ajuda->trigger();
    zv::teste::processa();
    EXPECT_FALSE(d.isNull());
    EXPECT_FALSE(baixa.habilitada);
    tenta(*d, "SUPER", "s3nha");
    zv::teste::processa();
    // Deletion asked for with deleteLater waits for the event loop to take it up, so the deferred
    // deletions are delivered by hand before d is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(baixa.habilitada);
    // 200,00 less the 10 % answered by the prompt is 180,00.
    EXPECT_EQ(baixa.soma.text(), QStringLiteral("180,00"));
    EXPECT_TRUE(baixa.soma.isEnabled());
    EXPECT_EQ(baixa.acrescimo.text(), QStringLiteral("0,00"));
    // The 5,00 surcharge is cleared and its box locked, so it cannot be typed back on top of a
    // discounted sum; the sum itself stays editable.
    EXPECT_FALSE(baixa.acrescimo.isEnabled());
    TFrmCancelamentoVenda::pedePercentual() = antes;
}

// The four figures are checked with customer codes where one is the beginning of the other, and
// with decimals that a rounding to whole units would lose.
TEST_F(Liberacao, ProcedimentosComOCodigoInteiroEValoresEmCentavos)
{
    pessoa(123456, "CLIENTE GRANDE", "C", {{"dsLimCredito", QStringLiteral("100.5")}});
    // 12345 is the first five digits of 123456. Were the code cut to five digits, the limit read
    // for the large customer would be 999 instead of 100,50.
    pessoa(12345, "OUTRO", "C", {{"dsLimCredito", QStringLiteral("999")}});
    insere("TpLancto", {{"cdTipo", 1}, {"dsCusto", QStringLiteral("VENDAS")}, {"dsStatus", QStringLiteral("C")}});
    // Writes a posting and its single instalment with the same status, which is what decides
    // whether the amount counts as owed.
    const auto documento = [&](const char* lanc, int pessoa, const char* status, const char* parcela, const char* valorP,
                               QDate vence) {
        insere("Lancto", {{"dsLancamento", QString::fromLatin1(lanc)}, {"cdPessoa", pessoa},
                          {"dsStatus", QString::fromLatin1(status)}, {"cdTipo", 1}});
        insere("Parcela", {{"dsLancamento", QString::fromLatin1(lanc)}, {"cdPessoa", pessoa},
                           {"dsStatus", QString::fromLatin1(status)}, {"dsDocumento", QString::fromLatin1(parcela)},
                           {"vlValor", QString::fromLatin1(valorP)}, {"dtVencimento", vence}});
    };
    // A fixed day keeps the due dates and the cut-offs below in the same relation whenever the
    // test runs.
    const QDate hoje(2026, 3, 16);
    documento("1", 123456, "F", "1-1/2", "30.25", hoje.addDays(-40));
    documento("2", 123456, "F", "2-1/1", "20.10", hoje.addDays(10));
    documento("3", 123456, "Y", "3-1/1", "500", hoje.addDays(-40)); // store credit: not owed
    documento("4", 12345, "F", "4-1/1", "77", hoje.addDays(-40));
    insere("Cheque", {{"nrCodigo", 1}, {"cdPessoa", 123456}, {"vlCheque", QStringLiteral("15.5")},
                      {"dsStatus", QStringLiteral("A")}, {"dsDeb_Cred", QStringLiteral("C")}});
    insere("Cheque", {{"nrCodigo", 2}, {"cdPessoa", 123456}, {"vlCheque", QStringLiteral("8.4")},
                      {"dsStatus", QStringLiteral("D")}, {"dsSitCheque", QStringLiteral("N")},
                      {"dsDeb_Cred", QStringLiteral("C")}});
    // Status "D" like the cheque before it but with situation "P": its 9 must appear in neither
    // cheque total.
    insere("Cheque", {{"nrCodigo", 3}, {"cdPessoa", 123456}, {"vlCheque", QStringLiteral("9")},
                      {"dsStatus", QStringLiteral("D")}, {"dsSitCheque", QStringLiteral("P")},
                      {"dsDeb_Cred", QStringLiteral("C")}});
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS01(123456), moeda("100,50"));
    // A cut-off far ahead takes in both open instalments: 30,25 + 20,10 = 50,35. The 500 of store
    // credit and the other customer's 77 stay out. A QDateTime built with an empty time starts at
    // midnight.
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS02(QDateTime(hoje.addDays(5000), QTime()), 123456), moeda("50,35"));
    // With the cut-off thirty days back, the instalment due forty days back remains and the one
    // due in ten days drops out.
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS02(QDateTime(hoje.addDays(-30), QTime()), 123456), moeda("30,25"));
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS03(123456), moeda("15,50"));
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS04(123456), moeda("8,40"));
    EXPECT_EQ(TDModulo::SP_LIBERACAOVENDAS01(12345), moeda("999"));
}

TEST_F(Liberacao, LiberacaoDeVendaPorQuemTemA614)
{
    direito("SUPER", 614);
    {
        TFrmLiberaVendas f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Restrições"));
        EXPECT_EQ(f.cbbUsuario->currentText(), QStringLiteral("JOAO"));
        f.EdtAFaturar->setText(QStringLiteral("250,75"));
        // JOAO is not given right 614 here, so his attempt is refused and permissaoLiberada stays
        // false.
        f.EdtSenha->setText(QStringLiteral("joao1"));
        f.EdtSenhaKeyPress();
        EXPECT_FALSE(f.permissaoLiberada);
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
        // The same open dialog then accepts another name typed over the one it proposed.
        f.cbbUsuario->setEditText(QStringLiteral("SUPER"));
        f.EdtSenha->setText(QStringLiteral("s3nha"));
        f.EdtSenhaKeyPress();
        EXPECT_TRUE(f.permissaoLiberada);
    }
    EXPECT_TRUE(eventos().contains(QStringLiteral("Liberação de Vendas|18|7")));
    // The logged value comes from the amount to be invoiced set in the dialog, cents included.
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM LogEventos WHERE cdOpcao = '18'"))),
              moeda("250,75"));
    // No refusal remains counted after the grant, although JOAO was refused first.
    EXPECT_EQ(TFormLiberaAutorizacao::recusas(), 0);
}
