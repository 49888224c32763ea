// The configuration screen's field rules wired to its controls; what the rules decide comes from
// the widget-free model (ModeloConfiguracao).
#include "admin/configuracao/Configurar.h"
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "admin/configuracao/ModeloConfiguracao.h"
#include "admin/configuracao/PaginasConfiguracao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltroCfop.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTreeWidget>

#include <functional>

using namespace zv::admin::configuracao;

namespace {

// Runs a rule whenever the user leaves a field (also when nothing was typed in it); a window or
// a popup taking the focus is no leave.
class AoSair : public QObject {
public:
    // The field is made the parent, so the filter lives and dies with it; that is why callers
    // create it with new and keep no pointer.
    AoSair(QWidget* campo, std::function<void()> regra)
        : QObject(campo)
        , m_regra(std::move(regra))
    {
        campo->installEventFilter(this);
    }

protected:
    // Returning false lets the field go on to handle the focus change itself; the rule has already
    // run by then, because Qt calls an event filter before the widget's own handler.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                zv::protege(alvo, m_regra);
        }
        return false;
    }

private:
    std::function<void()> m_regra;
};

// A field left by the user gets its text normalised (number formats, defaults).
void formataAoSair(QLineEdit* e, const std::function<QString(const QString&)>& regra)
{
    // Read-only is tested at each leave, not when the rule is installed, so a field locked later
    // keeps its text as it stands.
    new AoSair(e, [e, regra] {
        if (!e->isReadOnly())
            e->setText(regra(e->text()));
    });
}

} // namespace

void TFrmConfigurar::ligaRegras()
{
    // Both signals are needed: currentItemChanged follows the keyboard as well as the mouse, while
    // itemClicked also answers a click on the item that is already current, which changes nothing
    // and so raises no currentItemChanged.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, zv::guardado(this, [this] {
                mostraSecao(TreeView1->indexOfTopLevelItem(TreeView1->currentItem()));
            }));
    connect(TreeView1, &QTreeWidget::itemClicked, this, zv::guardado(this, [this](QTreeWidgetItem* item, int) {
                mostraSecao(TreeView1->indexOfTopLevelItem(item));
            }));

    const auto caixa = [this](const QString& nome) { return w<QCheckBox>(nome); };
    // Rules tied to clicked answer the user alone: setChecked from code does not raise it. So the
    // rules below can switch each other's boxes without looping, and filling the form from code
    // brings up none of their questions.
    const auto aoClicar = [this](QCheckBox* c, std::function<void(bool)> regra) {
        connect(c, &QCheckBox::clicked, this, zv::guardado(this, regra));
    };

    // Acts when the box is turned on while ckbDestaque is checked. Yes clears ckbDestaque and No
    // takes this click back, so either answer leaves just one of the two on.
    aoClicar(caixa(QStringLiteral("CkbEstoque")), [caixa](bool on) {
        if (!on || !caixa(QStringLiteral("ckbDestaque"))->isChecked())
            return;
        if (zv::mensagens().pergunta(QStringLiteral(
                "Ativar essa opção desativará a configuração da Prevenda: \n  -\"Destacar os produtos que já estiverem "
                "vinculados à outra(s) prevenda(s)\".\nDeseja continuar?")))
            caixa(QStringLiteral("ckbDestaque"))->setChecked(false);
        else
            caixa(QStringLiteral("CkbEstoque"))->setChecked(false);
    });
    // The click's own value is ignored and both boxes are read instead, because two boxes share
    // this rule: a click on CbxOcultarReferencia tests the same pair. Here the conflict is refused
    // with a warning, whereas CkbEstoque offers a choice.
    const auto destaque = [caixa](bool) {
        if (caixa(QStringLiteral("ckbDestaque"))->isChecked() && caixa(QStringLiteral("CkbEstoque"))->isChecked()) {
            zv::mensagens().avisa(QStringLiteral("Não é possível ativar essa opção enquanto a configuração \"Vender com "
                                                 "estoque negativo\" estiver ativa!"));
            caixa(QStringLiteral("ckbDestaque"))->setChecked(false);
        }
    };
    aoClicar(caixa(QStringLiteral("ckbDestaque")), destaque);
    aoClicar(caixa(QStringLiteral("CbxOcultarReferencia")), destaque);
    // Boxes that enable another while on; turning one off also turns its dependent off.
    for (const Dependencia& d : dependencias()) {
        QCheckBox* mestre = caixa(d.mestre);
        QCheckBox* dep = caixa(d.dependente);
        // Uses toggled, not clicked, so a change made by code counts too. When a dependent that
        // was on is cleared here, its own toggled fires, and if it is itself the master of another
        // box the switching off passes down the chain. A disabled master keeps its dependent
        // disabled even while checked.
        connect(mestre, &QCheckBox::toggled, this, zv::guardado(this, [mestre, dep](bool on) {
                    dep->setEnabled(on && mestre->isEnabled());
                    if (!on)
                        dep->setChecked(false);
                }));
    }
    // Together with the next rule this keeps CbxRemarcarAutomaticamente from staying on without
    // ckbInformarRemarcacao: turning the latter off clears the former, and turning the former on
    // sets the latter.
    aoClicar(caixa(QStringLiteral("ckbInformarRemarcacao")), [caixa](bool on) {
        if (!on)
            caixa(QStringLiteral("CbxRemarcarAutomaticamente"))->setChecked(false);
    });
    aoClicar(caixa(QStringLiteral("CbxRemarcarAutomaticamente")), [caixa](bool on) {
        if (on)
            caixa(QStringLiteral("ckbInformarRemarcacao"))->setChecked(true);
    });
    // While m_carregando is set the rule does nothing, so a toggle made by code in that time
    // cannot clear the dependent boxes or put the number of prints back to 1.
    connect(caixa(QStringLiteral("Ckb80Colunas")), &QCheckBox::toggled, this, zv::guardado(this, [this, caixa](bool on) {
                if (m_carregando)
                    return;
                for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"}) {
                    caixa(QLatin1String(nome))->setEnabled(on);
                    if (!on)
                        caixa(QLatin1String(nome))->setChecked(false);
                }
                // Clearing CkbPrintSetup in the loop fires its own rule only if it was checked, so
                // the number field is disabled and reset here as well. Turning this box on does
                // not enable the field; that waits for CkbPrintSetup.
                if (!on) {
                    w(QStringLiteral("edtQtdPrints"))->setEnabled(false);
                    w<QLineEdit>(QStringLiteral("edtQtdPrints"))->setText(QStringLiteral("1"));
                }
            }));
    connect(caixa(QStringLiteral("CkbPrintSetup")), &QCheckBox::toggled, this, zv::guardado(this, [this](bool on) {
                if (m_carregando)
                    return;
                w(QStringLiteral("edtQtdPrints"))->setEnabled(on);
                w(QStringLiteral("LblQtdImpressoes"))->setEnabled(on);
                if (!on)
                    w<QLineEdit>(QStringLiteral("edtQtdPrints"))->setText(QStringLiteral("1"));
            }));
    // CbxExibirGarcom is set to the same value in both directions, but it is not locked: the user
    // may change it afterwards, until the next toggle here sets it again.
    connect(caixa(QStringLiteral("CbxCobrarServico")), &QCheckBox::toggled, this, zv::guardado(this, [this, caixa](bool on) {
                if (m_carregando)
                    return;
                w(QStringLiteral("LblServico"))->setEnabled(on);
                w(QStringLiteral("EdtCodServico"))->setEnabled(on);
                if (!on)
                    w<QLineEdit>(QStringLiteral("EdtCodServico"))->clear();
                caixa(QStringLiteral("CbxExibirGarcom"))->setChecked(on);
            }));
    // The question box is cleared on every toggle, so turning printing on always starts with the
    // question off. The enabling test is the one aplicaRegrasDeExibicao repeats for the state
    // already on the screen.
    connect(caixa(QStringLiteral("CbxImprimirPedido")), &QCheckBox::toggled, this, zv::guardado(this, [caixa](bool on) {
                QCheckBox* pergunta = caixa(QStringLiteral("CbxPerguntarImprimirPedido"));
                pergunta->setEnabled(on && caixa(QStringLiteral("CbxImprimirPedido"))->isEnabled());
                pergunta->setChecked(false);
            }));

    ligaNormalizacao();

    // The service-order message keeps three lines.
    auto* memo = w<QPlainTextEdit>(QStringLiteral("memoMsgOS"));
    // Each pass removes one line, the fourth, and setPlainText raises textChanged again, which
    // runs the rule on the shorter text. Pasting the lines a b c d e f gives a b c e f, then a b c
    // f, then a b c, where the size test ends it. The cursor goes to the end because setPlainText
    // puts it at the start.
    connect(memo, &QPlainTextEdit::textChanged, this, zv::guardado(this, [memo] {
                QStringList linhas = memo->toPlainText().split(QLatin1Char('\n'));
                if (linhas.size() <= 3)
                    return;
                linhas.removeAt(3);
                memo->setPlainText(linhas.join(QLatin1Char('\n')));
                memo->moveCursor(QTextCursor::End);
            }));
    // The button is added to the page that holds the memo, so the memo's parent must be laid out
    // by a QFormLayout: the cast is not checked at run time. The default text has two lines and so
    // passes the three-line rule untouched.
    auto* restaura = new QPushButton(QStringLiteral("Restaurar a mensagem padrão"), memo->parentWidget());
    restaura->setObjectName(QStringLiteral("SpeedButton1"));
    static_cast<QFormLayout*>(memo->parentWidget()->layout())->addRow(restaura);
    connect(restaura, &QPushButton::clicked, this, zv::guardado(this, [memo] {
                if (!memo->isReadOnly())
                    memo->setPlainText(QStringLiteral("O aparelho será entregue com a apresentação deste formulário\n"
                                                      "Período de atendimento exclusivamente no horário comercial"));
            }));

    // Regime, invoice type, NFS-e switch, line of business.
    connect(w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa")), &TGrupoOpcoes::clicado, this,
            zv::guardado(this, [this](int item) { regimeClick(item); }));
    connect(w<TGrupoOpcoes>(QStringLiteral("RGTipoNF")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { tipoNotaMudou(); }));
    connect(w<TGrupoOpcoes>(QStringLiteral("RgRefBarras")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { tipoNotaMudou(); }));
    // currentIndexChanged also fires when code sets the index, but not when the index stays the
    // same; aplicaRegrasDeExibicao therefore sets this panel's visibility too.
    connect(w<QComboBox>(QStringLiteral("cbxNFSe")), &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                w(QStringLiteral("pnlConfNFSe"))->setVisible(mostraConfNFSe(i));
            }));
    w(QStringLiteral("CkbQtdEstoque"))->setToolTip(QString::fromUtf8(DicaQtdEstoque));
    w(QStringLiteral("RgWebService"))->setToolTip(QStringLiteral("Sigla do WebService de envio da NF-e."));
    connect(w<TGrupoOpcoes>(QStringLiteral("RgRamo")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                // Another line of business has the stock box off, as the save will store it.
                auto* estoque = w<QCheckBox>(QStringLiteral("CkbQtdEstoque"));
                // Going back to a line of business that allows the box enables it again but leaves
                // it unchecked; the earlier tick is not remembered.
                estoque->setEnabled(liberaQtdEstoque(i));
                if (!liberaQtdEstoque(i))
                    estoque->setChecked(false);
            }));
    ligaListas();
}

// Fields left by the user get their text normalised (number formats, defaults).
void TFrmConfigurar::ligaNormalizacao()
{
    const auto edit = [this](const char* nome) { return w<QLineEdit>(QLatin1String(nome)); };
    // A listed name that yields no line edit is skipped. The name is captured by value because the
    // rule runs long after this loop has ended, and normalizado needs it to pick the format.
    for (const QString& nome : controlesNormalizados())
        if (QLineEdit* e = w<QLineEdit>(nome))
            formataAoSair(e, [nome](const QString& t) { return normalizado(nome, t); });
    AplicaFiltro(edit("EdtQtdMaxima"), Filtro::SoDigito);
    // Leaving the pre-sale note with an empty salesman's message fills the message with blanks.
    QLineEdit* nota = edit("EdtdsObsPrevenda");
    // A message of nothing but blanks counts as empty, so leaving the note again just writes the
    // same six blanks. Any other text in the message is kept.
    new AoSair(nota, [this, nota] {
        auto* msg = w<QLineEdit>(QStringLiteral("EdtMensagemVendedor"));
        if (!nota->isReadOnly() && msg->text().trimmed().isEmpty())
            msg->setText(QStringLiteral("      "));
    });
    // The company's registration is the state portal's too.
    new AoSair(edit("EdtInscricao"), [this] {
        // The two registration fields feed each other. This direction passes the text through
        // SoDigitos, the other copies it as it stands. setText moves no focus, so neither rule
        // sets off the other.
        auto* inscricao = w<QLineEdit>(QStringLiteral("EdtInscricao"));
        if (!inscricao->isReadOnly())
            w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(SoDigitos(inscricao->text()));
    });
    new AoSair(edit("EdtIENDG"), [this] {
        w<QLineEdit>(QStringLiteral("EdtInscricao"))->setText(w<QLineEdit>(QStringLiteral("EdtIENDG"))->text());
    });
    AplicaFiltro(edit("EdtCodServico"), Filtro::SoDigito);
    // Default CFOPs of sales from the fiscal printer: inside the state they start with 5, outside
    // with 6, however they are typed.
    FiltroCfop(edit("EdtCFOPD"), QLatin1Char('5'));
    FiltroCfop(edit("EdtCFOPF"), QLatin1Char('6'));
}

// States and cities (the company's and the accountant's) and the CNAE pair.
void TFrmConfigurar::ligaListas()
{
    // activated is raised by the user's choice and not by setCurrentIndex, so selecting a state
    // from code does not reset the city. The order matters: the cities are reloaded first, the
    // first one is selected, and the code is then looked up from the city now shown.
    connect(w<QComboBox>(QStringLiteral("CbxEstado")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade"));
                carregaCidades(cidade, w<QComboBox>(QStringLiteral("CbxEstado"))->currentText());
                cidade->setCurrentIndex(cidade->count() > 0 ? 0 : -1);
                w<QLineEdit>(QStringLiteral("EdtCdMunicipio"))
                    ->setText(codigoMunicipio(db(), w<QComboBox>(QStringLiteral("CbxEstado"))->currentText(), cidade->currentText()));
            }));
    // A code is looked up by state and city name together, since cities in different states can
    // share a name. With no city selected the code is emptied.
    connect(w<QComboBox>(QStringLiteral("CbxCidade")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade"));
                w<QLineEdit>(QStringLiteral("EdtCdMunicipio"))
                    ->setText(cidade->currentIndex() < 0 ? QString()
                                                         : codigoMunicipio(db(), w<QComboBox>(QStringLiteral("CbxEstado"))->currentText(),
                                                                           cidade->currentText()));
            }));
    // The accountant's state selects its first city, and the code is that city's: the code of a city
    // chosen before in another state would be stored beside the name shown.
    connect(w<QComboBox>(QStringLiteral("CbxUF_Cont")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade_Cont"));
                const QString uf = w<QComboBox>(QStringLiteral("CbxUF_Cont"))->currentText();
                carregaCidades(cidade, uf);
                // A state without cities leaves the combo with no selection, and the test below
                // then empties the code instead of keeping the previous one.
                cidade->setCurrentIndex(cidade->count() > 0 ? 0 : -1);
                w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))
                    ->setText(cidade->currentIndex() < 0 ? QString() : codigoMunicipio(db(), uf, cidade->currentText()));
            }));
    connect(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade_Cont"));
                w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))
                    ->setText(cidade->currentIndex() < 0 ? QString()
                                                         : codigoMunicipio(db(), w<QComboBox>(QStringLiteral("CbxUF_Cont"))->currentText(),
                                                                           cidade->currentText()));
            }));
    // The code field and the combo follow each other without a loop. Typing selects the row
    // through setCurrentIndex, which does not raise activated. Choosing a row writes its code,
    // which raises textChanged and runs cnaeDoCodigo once, and that sets no text.
    connect(w<QLineEdit>(QStringLiteral("EdtcdCNAe")), &QLineEdit::textChanged, this, zv::guardado(this, [this] { cnaeDoCodigo(); }));
    connect(w<QComboBox>(QStringLiteral("CbxCNAe")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* combo = w<QComboBox>(QStringLiteral("CbxCNAe"));
                combo->setToolTip(combo->currentText());
                w<QLineEdit>(QStringLiteral("EdtcdCNAe"))->setText(combo->currentData().toString());
            }));
}

namespace {

// Shows what the model decided. aliquotasSimples has three cases: set to true shows the rate
// fields, set to false hides them, and unset leaves them as they are. Label16 and every name in
// CamposAliquotaSimples must exist under tela, because the result of findChild is used directly.
void mostraExibicao(QWidget* tela, const Exibicao& x)
{
    tela->findChild<QLabel*>(QStringLiteral("Label16"))->setText(x.legendaImpostos);
    if (x.aliquotasSimples)
        for (const char* nome : CamposAliquotaSimples)
            tela->findChild<QWidget*>(QLatin1String(nome))->setVisible(*x.aliquotasSimples);
}

} // namespace

// A click has its own decision in the model, exibicaoAoClicar, apart from the exibicaoCarregada
// that aplicaRegrasDeExibicao uses, so a change to one does not reach the other.
void TFrmConfigurar::regimeClick(int item) { mostraExibicao(this, exibicaoAoClicar(item)); }

// Replaces the choices of RgTpNota and resets the selection: the first item for an electronic
// invoice, none otherwise. The items must be defined before the index is set, since the index
// refers to the new list. It always reads RGTipoNF, even when the click came from RgRefBarras.
void TFrmConfigurar::tipoNotaMudou()
{
    auto* itens = w<TGrupoOpcoes>(QStringLiteral("RgTpNota"));
    const bool eletronica = mostraConfNFe(w<TGrupoOpcoes>(QStringLiteral("RGTipoNF"))->ItemIndex());
    itens->defineItens(itensDaNota(eletronica));
    itens->setItemIndex(eletronica ? 0 : -1);
    w(QStringLiteral("pnlConfNFe"))->setVisible(eletronica);
}

// An empty code and one that no row holds both end as index -1, so a half-typed code clears the
// combo until it matches. When several rows hold the same code, findData answers the first.
void TFrmConfigurar::cnaeDoCodigo()
{
    auto* combo = w<QComboBox>(QStringLiteral("CbxCNAe"));
    const QString codigo = w<QLineEdit>(QStringLiteral("EdtcdCNAe"))->text();
    combo->setCurrentIndex(codigo.isEmpty() ? -1 : combo->findData(codigo));
    combo->setToolTip(combo->currentText());
}

// Brings the display in line with the values the controls already hold, without the resets of the
// click rules: the selection in RgTpNota and the tick of CbxPerguntarImprimirPedido are left
// alone. Call it after the controls are filled, because it reads the regime, the invoice type, the
// NFS-e index and the print box.
void TFrmConfigurar::aplicaRegrasDeExibicao()
{
    mostraExibicao(this, exibicaoCarregada(w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa"))->ItemIndex()));
    w(QStringLiteral("pnlConfNFe"))->setVisible(mostraConfNFe(w<TGrupoOpcoes>(QStringLiteral("RGTipoNF"))->ItemIndex()));
    w(QStringLiteral("pnlConfNFSe"))->setVisible(mostraConfNFSe(w<QComboBox>(QStringLiteral("cbxNFSe"))->currentIndex()));
    auto* imprimir = w<QCheckBox>(QStringLiteral("CbxImprimirPedido"));
    w(QStringLiteral("CbxPerguntarImprimirPedido"))->setEnabled(imprimir->isChecked() && imprimir->isEnabled());
}
