#include "reports/sales/rotatividade/FrmConsVendasPerd.h"

#include "frame/session/CasasDecimais.h"
#include "frame/store/ListasFiltro.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/report/Dados.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "reports/sales/rotatividade/ConsultaVendasPerdidas.h"
#include "reports/sales/rotatividade/CreditoVendedor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::rel;

namespace {

// "Relatório de Vendas Perdidas": the list as the screen shows it, portrait.
class TFrmRelVendPerdidas : public TFrmMdRel {
public:
    explicit TFrmRelVendPerdidas(QWidget* parent)
        : TFrmMdRel(parent)
    {
        setObjectName(QStringLiteral("FrmRelVendPerdidas"));
        setWindowTitle(QStringLiteral("Relatório de Vendas Perdidas"));
        const double l = QRMdRel.larguraUtil();
        QRB1->altura = 36;
        QrlFuncionario = &QRB1->texto(2, 23, l - 4, 5, QStringLiteral("Funcionário: ")).chamado(QStringLiteral("QrlFuncionario"));
        QrlFuncionario->visivel = false;
        struct Col { const char* titulo; const char* campo; double x, w; };
        // Each column holds its largest value whole: a 20-character reference and a 40-character name.
        const Col cols[] = {{"Lançamento", "Sequencial", 0, 19}, {"Código", "Codigo", 19, 17}, {"Referência", "dsReferencia", 36, 45},
                            {"Descrição", "Descricao", 81, 90}, {"Quantidade", "Quantidade", 171, l - 171}};
        Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
        d.nome = QStringLiteral("QRBand1");
        for (const Col& c : cols) {
            QRB1->texto(c.x, 30, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
            d.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.campo)).chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.campo));
        }
        QRB1->linha(0, 35.5, l, 35.5);
    }
    Elemento* QrlFuncionario;
};

} // namespace

TFrmVendasPerd::TFrmVendasPerd(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmVendasPerd"));
    setWindowTitle(QStringLiteral("Consulta e ou exclusão de vendas perdidas"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    CbxVendedor->setEditable(true);
    CbxVendedor->setMinimumWidth(260);
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    data1 = CampoDataTela(this, "data1");
    data2 = CampoDataTela(this, "data2");
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("&Vendedor"), CbxVendedor), 0, 0);
    g->addWidget(CbxVendedor, 0, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Código"), EdtCodigo), 0, 4);
    g->addWidget(EdtCodigo, 0, 5);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Registradas &entre"), data1), 1, 0);
    g->addWidget(data1, 1, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("e"), data2), 1, 2);
    g->addWidget(data2, 1, 3);
    DBGrid2 = GradeLista(this, "DBGrid2", {QStringLiteral("Lançamento"), QStringLiteral("Codigo"), QStringLiteral("Referência"),
                                           QStringLiteral("Descrição"), QStringLiteral("Quantidade")});
    DBGrid2->setMinimumSize(600, 220);
    raiz->addWidget(DBGrid2, 1);
    BtnMdExcluir = BotaoTela(this, "BtnMdExcluir", QStringLiteral("&Excluir"));
    BtnMdExcluir->setToolTip(QStringLiteral("Exclui dados"));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão de relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdExcluir, BtnMdImprimir, BtnMdSair}));

    // The code and the name are one seller's: a code typed undoes the name chosen, a name typed
    // empties the code, and leaving the code box chooses its seller (or refuses a code of none), so
    // the list, the print's heading and "Excluir" act on the same seller.
    ligaCodigoALista(EdtCodigo, CbxVendedor);
    zv::aoSairDoCampo(EdtCodigo, [this] { zv::protege(this, [this] { EdtCodigoExit(); }); });
    // A chosen entry gives its code; a typed or erased name removes the seller filter.
    connect(CbxVendedor, &QComboBox::currentIndexChanged, this, [this](int i) {
        EdtCodigo->setText(i < 0 ? QString() : CbxVendedor->itemData(i).toString());
        AtualizaLista();
    });
    connect(CbxVendedor, &QComboBox::editTextChanged, this, [this](const QString& texto) {
        if (CbxVendedor->findText(texto) < 0) {
            EdtCodigo->clear();
            AtualizaLista();
        }
    });
    connect(data1, &QDateEdit::dateChanged, this, [this] { AtualizaLista(); });
    connect(data2, &QDateEdit::dateChanged, this, [this] { AtualizaLista(); });
    connect(BtnMdExcluir, &QPushButton::clicked, this, [this] { BtnMdExcluirClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmVendasPerd::FormCreate()
{
    TTelaMdi::FormCreate();
    const QSignalBlocker b1(CbxVendedor), b2(data1), b3(data2);
    for (const auto& [nome, codigo] : ListasFiltro::funcionariosUsuariosAtivos(ConexaoAtual()))
        CbxVendedor->addItem(nome.toUpper(), QString::number(codigo));
    CbxVendedor->setCurrentIndex(-1);
    CbxVendedor->setEditText(QString());
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    data1->setDate(hoje);
    data2->setDate(hoje);
    AtualizaLista();
}

void TFrmVendasPerd::EdtCodigoExit()
{
    const QString texto = EdtCodigo->text().trimmed();
    if (texto.isEmpty() || CbxVendedor->currentIndex() >= 0)
        return;
    const int i = CbxVendedor->findData(texto);
    if (i >= 0) {
        CbxVendedor->setCurrentIndex(i);
        return;
    }
    EdtCodigo->clear();
    AtualizaLista();
    zv::mensagens().avisa(QStringLiteral("Vendedor não encontrado!"));
}

// Before "Excluir" or "Imprimir" acts, the seller boxes name one seller or none: a name typed is
// found among the sellers as every look-up finds a name (exact first, then alike but for case and
// accents) and chosen, a code typed chooses its seller; a name or code of nobody is refused, so the
// list, the print and its heading never fall back on every seller while the box names someone.
bool TFrmVendasPerd::VendedorAssentado()
{
    if (CbxVendedor->currentText().trimmed().isEmpty()) {
        const QString codigo = EdtCodigo->text().trimmed();
        if (codigo.isEmpty() || CbxVendedor->currentIndex() >= 0)
            return true;
        if (const int i = CbxVendedor->findData(codigo); i >= 0) {
            CbxVendedor->setCurrentIndex(i);
            return true;
        }
        EdtCodigo->clear();
        AtualizaLista();
    } else if (const int i = entradaDoTexto(CbxVendedor); i >= 0) {
        if (i != CbxVendedor->currentIndex())
            CbxVendedor->setCurrentIndex(i);
        return true;
    }
    zv::mensagens().avisa(QStringLiteral("Vendedor não encontrado!"));
    CbxVendedor->setFocus();
    return false;
}

void TFrmVendasPerd::AtualizaLista()
{
    auto q = zv::relvendas::consultaVendasPerdidas(data1->date(), data2->date(), codigoDoCampo(EdtCodigo)).abre();
    DBGrid2->setRowCount(0);
    while (q->proxima()) {
        const int r = DBGrid2->rowCount();
        DBGrid2->insertRow(r);
        PoeCelulaLista(DBGrid2, r, 0, q->valor(QStringLiteral("Sequencial")).toString());
        PoeCelulaLista(DBGrid2, r, 1, q->valor(QStringLiteral("Codigo")).toString());
        PoeCelulaLista(DBGrid2, r, 2, q->valor(QStringLiteral("dsReferencia")).toString());
        PoeCelulaLista(DBGrid2, r, 3, q->valor(QStringLiteral("Descricao")).toString());
        PoeCelulaLista(DBGrid2, r, 4, zv::casas::formataQtd(q->valor(QStringLiteral("Quantidade")).toDouble(), false), true);
    }
}

void TFrmVendasPerd::BtnMdExcluirClick()
{
    if (!VendedorAssentado())
        return;
    // Only the row the user chose is deleted: a list run again (the seller box settled by the
    // click, a date changed, a deletion) has none current until he picks one.
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= DBGrid2->rowCount() || !DBGrid2->item(linha, 0)) {
        if (DBGrid2->rowCount() > 0)
            zv::mensagens().informa(QStringLiteral("Selecione um produto na lista."));
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste Produto?")))
        return;
    bool excluido = false;
    try {
        excluido = zv::relvendas::excluiVendaPerdida(ConexaoAtual(), DBGrid2->item(linha, 0)->text().toInt());
    } catch (const std::exception&) {
        excluido = false;
    }
    if (excluido)
        zv::mensagens().informa(QStringLiteral("Item excluido com sucesso!"));
    else
        zv::mensagens().erro(QStringLiteral("Você não pode excluir este Produto!"));
    AtualizaLista();
}

void TFrmVendasPerd::BtnMdImprimirClick()
{
    if (!VendedorAssentado())
        return;
    TFrmRelVendPerdidas rel(this);
    rel.QRLblTitulo->texto = QStringLiteral("Vendas Perdidas registradas entre ") + data1->date().toString(QStringLiteral("dd/MM/yyyy"))
                             + QStringLiteral(" e ") + data2->date().toString(QStringLiteral("dd/MM/yyyy"));
    // The seller whose lost sales are listed, by the entry his code came from.
    if (codigoDoCampo(EdtCodigo) && CbxVendedor->currentIndex() >= 0) {
        rel.QrlFuncionario->texto = QStringLiteral("Funcionário: ") + CbxVendedor->itemText(CbxVendedor->currentIndex());
        rel.QrlFuncionario->visivel = true;
    }
    zv::relvendas::consultaVendasPerdidas(data1->date(), data2->date(), codigoDoCampo(EdtCodigo)).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.Preview();
}

#include "moc_FrmConsVendasPerd.cpp"
