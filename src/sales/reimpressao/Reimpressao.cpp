/*
 * Shows the reprint window, where the user chooses a quote or an order, 80 or 40 columns, and
 * types a number. The constructor builds the controls and connects them to the handlers; leaving
 * the number field checks that the number exists, and the print button reads both choices and
 * calls one of four print methods. The 80-column methods fill a local report and preview it, while
 * the 40-column ones send text lines to the counter printer. Only quotes and pre-sales are
 * confirmed as printed afterwards.
 */
#include "sales/reimpressao/Reimpressao.h"

#include "domain/prevenda/LojaPrevenda.h"
#include "domain/prevenda/NEGPrevenda.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Erro.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/reimpressao/ConsultasReimpressao.h"
#include "sales/reimpressao/PreparaReimpressao.h"
#include "sales/relatorios/RelOrcamentos.h"
#include "sales/relatorios/RelPedidos.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::vendas;
using zv::u8;

TFrmReimpressao::TFrmReimpressao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmReimpressao"));
    setWindowTitle(u8("Reimpressão"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(u8("Reimpressão de Pedidos, Orçamentos e Pré-vendas"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // The handlers test ItemIndex() == 1 for an order, so the two captions must keep this order;
    // the same holds for 40 columns in the group below.
    RgOpcao = new TGrupoOpcoes(QStringLiteral("RgOpcao"), QStringLiteral("Reimprimir um(a):"),
                               {u8("&Orçamento ou Pré-venda"), QStringLiteral("Pedido")}, this);
    RgOpcao->setItemIndex(0);
    RGImpressora = new TGrupoOpcoes(QStringLiteral("RGImpressora"), QStringLiteral("Imprimir em:"),
                                    {QStringLiteral("80 Colunas"), QStringLiteral("40 Colunas")}, this);
    RGImpressora->setItemIndex(0);
    RGImpressora->setToolTip(QStringLiteral("80 colunas é a impressão em uma impressora comum. Já 40 colunas é aquela impressora "
                                            "com papel de largura reduzida, ou seja, com o papel na largura do papel da impressora "
                                            "fiscal"));
    g->addWidget(RgOpcao, 0, 0);
    g->addWidget(RGImpressora, 0, 1);
    // The field's own caption until an option is clicked; each option then names its number.
    Label1 = RotuloTela(u8("Nº Orçamento / Pré-venda"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtLancto = new QLineEdit(this);
    EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    EdtLancto->setMaxLength(10);
    EdtLancto->setMaximumWidth(140);
    Label1->setBuddy(EdtLancto);
    g->addWidget(Label1, 1, 0, 1, 2);
    g->addWidget(EdtLancto, 2, 0, 1, 2, Qt::AlignLeft);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnSair}));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* ajuda = PopupMenu1->addAction(QStringLiteral("Ajuda..."));
    ajuda->setObjectName(QStringLiteral("Ajuda2"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 has to work while a child such as the number field has the focus. This context covers the
    // children of the widget that holds the action, which is why the action is also added to the
    // window and not just to the menu.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ajuda);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(ajuda, &QAction::triggered, this, [] {
        for (const auto& abre : TFrmMdCadastro::ajudas().funcoes())
            abre(70);
    });

    connect(RgOpcao, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgOpcaoClick(); }));
    // The caption depends on RgOpcao alone; sharing the handler here serves to put the focus back
    // in the number field.
    connect(RGImpressora, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgOpcaoClick(); }));
    connect(EdtLancto, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtLanctoExit(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the window when it closes, so it must be created with new and not used after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmReimpressao::FormCreate()
{
    TTelaMdi::FormCreate();
    EdtLancto->setFocus();
}

void TFrmReimpressao::RgOpcaoClick()
{
    Label1->setText(RgOpcao->ItemIndex() == 1 ? u8("Número do Pedido") : u8("Nº Orçamento ou Pré-venda"));
    EdtLancto->setFocus();
}

void TFrmReimpressao::EdtLanctoExit()
{
    const QString numero = EdtLancto->text().trimmed();
    // An empty field passes without a message, so the user can leave it or close the window
    // freely.
    if (numero.isEmpty())
        return;
    const bool pedido = RgOpcao->ItemIndex() == 1;
    if (pedido ? reimpressao::existePedido(db(), numero) : reimpressao::existeOrcamento(db(), numero))
        return;
    zv::mensagens().informa(pedido ? u8("Saída não encontrada!") : u8("Orçamento não encontrado!"));
    // Cleared so that the next time the field is left it is empty and returns above, without
    // repeating the message.
    EdtLancto->clear();
    EdtLancto->setFocus();
}

void TFrmReimpressao::BtnImprimirClick()
{
    const QString numero = EdtLancto->text().trimmed();
    if (numero.isEmpty())
        return;
    const bool colunas40 = RGImpressora->ItemIndex() == 1;
    if (RgOpcao->ItemIndex() == 1) {
        colunas40 ? imprimePedido40(numero) : imprimePedido80(numero);
        return;
    }
    bool ok = false;
    // An order's number stays text, but a quote's must fit an int. The field takes ten characters,
    // so 9999999999 can be typed; toInt fails on it and the message appears instead of a print.
    const int nr = numero.toInt(&ok);
    if (!ok) {
        zv::mensagens().avisa(u8("Orçamento não encontrado!"));
        return;
    }
    colunas40 ? imprimeOrcamento40(nr) : imprimeOrcamento80(nr);
}

void TFrmReimpressao::imprimeOrcamento40(int numero)
{
    ImprimeTextoBalcao(TNEGLojaPrevenda::getComprovantePrevenda(numero, true, true));
    // Comes after the text has been handed over, so an exception while building or printing it
    // leaves the quote unconfirmed.
    TNEGPrevenda::ConfirmaImpressao(numero);
}

void TFrmReimpressao::imprimeOrcamento80(int numero)
{
    TfrmRelOrcamentos r(db());
    // Asked before filling, because the answer sets the sheet height inside preparaOrcamento.
    const bool meiaFolha = zv::mensagens().pergunta(QStringLiteral("Imprimir em meia folha?"));
    // The message box is passed in as a function, which keeps the filling code free of the screen.
    // If the number is unknown this call throws, and neither the preview nor the confirmation
    // runs.
    reimpressao::preparaOrcamento(r, db(), numero, meiaFolha, [](const QString& p) { return zv::mensagens().pergunta(p); });
    r.Preview(this);
    TNEGPrevenda::ConfirmaImpressao(numero);
}

void TFrmReimpressao::imprimePedido40(const QString& numero)
{
    // Checked before the order is read: with no text print command configured on this machine the
    // lines would have nowhere to go.
    if (LeIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto")).trimmed().isEmpty()) {
        zv::mensagens().avisa(u8("Arquivo Print.bat ausente nesta máquina, entao não será possível a impressão em 40 colunas"));
        return;
    }
    const QStringList linhas = reimpressao::comprovantePedido(db(), numero);
    // An empty list is how comprovantePedido reports an order without printable items.
    if (linhas.isEmpty()) {
        zv::mensagens().informa(u8("Saída não encontrada!"));
        return;
    }
    ImprimeTextoBalcao(linhas);
}

void TFrmReimpressao::imprimePedido80(const QString& numero)
{
    TfrmRelPedidos r(db());
    const bool meiaFolha = zv::mensagens().pergunta(QStringLiteral("Imprimir em meia folha?"));
    // On false the report has not been filled, so the method ends before the preview.
    if (!reimpressao::preparaPedido(r, db(), numero, meiaFolha)) {
        zv::mensagens().informa(u8("Saída não encontrada!"));
        return;
    }
    r.Preview(this);
}

#include "moc_Reimpressao.cpp"
