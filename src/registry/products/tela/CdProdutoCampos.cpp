// The screen's field events and list actions: the focus and key filter that hands the data pages'
// fields to their pages, the additional codes' length, the list's title click, the screens opened
// for one product and the SPED page's header and factor fields.
#include "products/tela/CdProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/EtiquetasProduto.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/paginas/PaginaSped.h"
#include "products/comum/AberturaProduto.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/tela/RegistroProduto.h"
#include "products/comum/NumeroTela.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using zv::cadprodutos::numero;

namespace {

// Longest additional code the grid takes.
constexpr int TamanhoCodigoAdicional = 20;

// Hands the events of the screen's fields to the screen while it is one (not while it is being
// destroyed: its widgets still lose the focus then).
class FiltroCampos : public QObject {
public:
    explicit FiltroCampos(TFrmCdProduto* tela)
        : QObject(tela), m_tela(tela)
    {
        setObjectName(QLatin1String(Nome));
    }
    static constexpr const char* Nome = "zvFiltroCampos";

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        auto* tela = qobject_cast<TFrmCdProduto*>(m_tela);
        return tela ? tela->eventoCampo(alvo, e) : false;
    }

private:
    QObject* m_tela;
};

// The character a key press types; null for keys that type nothing (Delete, arrows, Enter).
QChar caractere(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Backspace)
        return QChar(8);
    const QString t = k->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return {};
    return t.at(0);
}

} // namespace

void TFrmCdProduto::ligaSinaisCampos()
{
    // The SPED page's factor group, built here as it always was: after every page's own controls.
    pgSped->montaFator();

    auto* filtro = new FiltroCampos(this);
    for (QObject* o : std::initializer_list<QObject*>{EdtDescricao, EdtNotaFiscal, EdtCodFabrica, EdtPeso, EdtPesoBruto,
                                                      EdtQtdMaxima, EdtCdGrupo, EdtcdSubGrupo, CbxFornecedor,
                                                      CbxFabricante, CbGrupo, CmbSubGrupo, Memo1, edtCdControleFCI,
                                                      SgCodigos, SgCodigos->viewport()})
        o->installEventFilter(filtro);
    if (QLineEdit* e = CbxFabricante->lineEdit())
        e->installEventFilter(filtro);

    connect(CbxFornecedor, &QLineEdit::textEdited, this, zv::guardado(this, [this] { pgGeral->CbxFornecedorChange(); }));
    connect(CbxFabricante, &QComboBox::activated, this, zv::guardado(this, [this] { pgGeral->CbxFabricanteChange(); }));
    connect(chkAnvisa, &QCheckBox::clicked, this, zv::guardado(this, [this] { pgEspecificacao->chkAnvisaClick(); }));
    connect(BtnFotos, &QPushButton::clicked, this, zv::guardado(this, [this] { pgGeral->BtnFotosClick(); }));
    connect(BtnExFotos, &QPushButton::clicked, this, zv::guardado(this, [this] { pgGeral->BtnExFotosClick(); }));
    connect(BtnIteLote, &QPushButton::clicked, this, zv::guardado(this, [this] { pgGeral->BtnIteLoteClick(); }));
    connect(TimerLoadImagem, &QTimer::timeout, this, zv::guardado(this, [this] { pgGeral->TimerLoadImagemTimer(); }));

    // "Pedido" works from the keyboard too, with the pop-up menu closed.
    aaaa1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    aaaa1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(aaaa1);
    connect(aaaa1, &QAction::triggered, this, zv::guardado(this, [this] { pgGeral->aaaa1Click(); }));
    connect(Listarentradasdoproduto1, &QAction::triggered, this,
            zv::guardado(this, [this] { Listarentradasdoproduto1Click(); }));
    connect(ImprimirEtiquetas1, &QAction::triggered, this, zv::guardado(this, [this] { ImprimirEtiquetas1Click(); }));
    connect(Resetaaordermdascolunas1, &QAction::triggered, this,
            zv::guardado(this, [this] { Resetaaordermdascolunas1Click(); }));
    // The screens of the goods-receipt subsystem: usable once it registers them.
    Listarentradasdoproduto1->setEnabled(TemTela(QStringLiteral("TfrmListarEntradas")));
    BtnIteLote->setEnabled(TemTela(QStringLiteral("TFrmcdLote")));

    // The title click replaces the list's own sorting by the column: a memo column is refused first.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, zv::guardado(this, [this](int coluna) {
                if (lista)
                    QObject::disconnect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, lista, nullptr);
                DBGrid1TitleClick(coluna);
            }));
}

bool TFrmCdProduto::eventoCampo(QObject* alvo, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const QChar c = caractere(static_cast<QKeyEvent*>(e));
        if (c.isNull())
            return false;
        if (alvo == EdtDescricao || alvo == EdtNotaFiscal)
            return zv::cadprodutos::PaginaGeral::CaracterProibido(c);
        if (alvo == edtCdControleFCI)
            return (c >= u'G' && c <= u'Z') || (c >= u'g' && c <= u'z');
        if (alvo == CbxFornecedor || alvo == CbxFabricante || alvo == CbxFabricante->lineEdit() || alvo == CbGrupo
            || alvo == CmbSubGrupo)
            return c == u'|';
        if (alvo == SgCodigos) {
            const QTableWidgetItem* celula = SgCodigos->currentItem();
            return celula && celula->text().size() >= TamanhoCodigoAdicional;
        }
        if (auto* editor = qobject_cast<QLineEdit*>(alvo); editor && editor->parent() == SgCodigos->viewport())
            return editor->text().size() >= TamanhoCodigoAdicional;
        return false;
    }
    case QEvent::ChildPolished:
        // The cell editor of the additional codes, made for each edit.
        if (alvo == SgCodigos->viewport())
            if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child()))
                editor->installEventFilter(
                    findChild<QObject*>(QLatin1String(FiltroCampos::Nome), Qt::FindDirectChildrenOnly));
        return false;
    case QEvent::FocusIn:
        if (alvo == Memo1)
            pgEspecificacao->Memo1Enter();
        return false;
    case QEvent::FocusOut: {
        if (alvo == Memo1) {
            pgEspecificacao->Memo1Exit();
            return false;
        }
        // Leaving a field for another one; not a switch of window or a pop-up (such as a message
        // box shown by the exit itself).
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (!campo || campo->isReadOnly())
            return false;
        using Saida = void (zv::cadprodutos::PaginaGeral::*)();
        Saida saida = nullptr;
        if (alvo == EdtDescricao)
            saida = &zv::cadprodutos::PaginaGeral::EdtDescricaoExit;
        else if (alvo == EdtNotaFiscal)
            saida = &zv::cadprodutos::PaginaGeral::EdtNotaFiscalExit;
        else if (alvo == EdtCodFabrica)
            saida = &zv::cadprodutos::PaginaGeral::EdtCodFabricaExit;
        else if (alvo == EdtPeso)
            saida = &zv::cadprodutos::PaginaGeral::EdtPesoExit;
        else if (alvo == EdtPesoBruto)
            saida = &zv::cadprodutos::PaginaGeral::EdtPesoBrutoExit;
        else if (alvo == EdtQtdMaxima)
            saida = &zv::cadprodutos::PaginaGeral::EdtQtdMaximaExit;
        else if (alvo == EdtCdGrupo)
            saida = &zv::cadprodutos::PaginaGeral::EdtCdGrupoExit;
        else if (alvo == EdtcdSubGrupo)
            saida = &zv::cadprodutos::PaginaGeral::EdtcdSubGrupoExit;
        if (saida)
            zv::protege(this, [pagina = pgGeral, saida] { (pagina->*saida)(); });
        else if (alvo == edtCdControleFCI)
            zv::protege(this, [pagina = pgTributos] { pagina->edtCdControleFCIExit(); });
        return false;
    }
    default:
        return false;
    }
}

// --- Screens opened for the list's product ---

void TFrmCdProduto::Listarentradasdoproduto1Click()
{
    const QString codigo = valorAtual(QStringLiteral("Código")).toString().trimmed();
    if (codigo.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Nenhum produto selecionado."));
        return;
    }
    zv::cadprodutos::abreTelaDoProduto(QStringLiteral("TfrmListarEntradas"),
                                       {codigo.toInt(), valorAtual(QStringLiteral("Descrição")).toString(),
                                        QStringLiteral("P")},
                                       this);
}

// The labels of the product on the form, through the label writers the pricing library adds.
void TFrmCdProduto::ImprimirEtiquetas1Click()
{
    // On the list page the labels are of the row chosen there: the data pages are brought to it
    // first (a row change on the list does not reload them).
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta && Status == Padrao) {
        const QString codigo = valorAtual(QStringLiteral("Código")).toString().trimmed();
        if (codigo.isEmpty()) {
            zv::mensagens().avisa(QStringLiteral("Nenhum produto selecionado."));
            return;
        }
        if (codigo != EdtCodProd->text().trimmed())
            CarregarCampos();
    }
    zv::cadprodutos::EtiquetaProduto e;
    e.cdProduto = EdtCodProd->text().trimmed();
    e.nmProduto = EdtDescricao->text();
    e.cdFabricante = EdtCodFabrica->text().trimmed();
    e.fabricante = EdtCdFabricante->text().trimmed();
    e.fornecedor = CbxCdFornecedor->text().trimmed();
    e.referencia = EdtReferencia->text().trimmed();
    e.prateleira = EdtPrateleira->text().trimmed();
    e.dtCompra = DtCompra->date();
    e.preco = zv::cadprodutos::numeroTela(configuracao().informarRemarcacao ? edtVlAtacadoNovo->text() : EdtVlatacado->text());
    zv::cadprodutos::ganchosEtiquetas().executa(static_cast<QWidget*>(this), e);
}

void TFrmCdProduto::Resetaaordermdascolunas1Click() { ResetaOrdemColunas(); }

// --- The list ---

void TFrmCdProduto::DBGrid1TitleClick(int coluna)
{
    const QSqlRecord r = ADOQryConsulta->record();
    if (coluna < 0 || coluna >= r.count())
        return;
    const QString campo = r.fieldName(coluna);
    // A BLOB, or a column the list cannot order by (its long texts).
    if (r.field(coluna).metaType().id() == QMetaType::QByteArray || !zv::cadprodutos::colunaOrdenavel(campo)) {
        zv::mensagens().avisa(QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar "
                                             "outra coluna com tipo diferente !"));
        return;
    }
    if (lista)
        lista->ordenaPor(campo);
}

void TFrmCdProduto::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(4);
}

// --- SPED page ---

void TFrmCdProduto::preencherCamposFator()
{
    if (!temLinhaLista())
        return;
    const QSqlRecord r = linhaLista();
    const auto valor = [&](const char* campo) {
        const int i = r.indexOf(QString::fromUtf8(campo));
        return i < 0 ? QVariant() : r.value(i);
    };
    const int codigo = valor("Código").toInt();
    Edit14->setText(valor("Código").toString());
    Edit15->setText(valor("Descrição").toString());
    EdtEmbalagem2->setText(valor("Embalagem").toString());
    EdtReferencia2->setText(valor("Referencia").toString());
    EdtGrupo->setText(valor("cdGrupo").toString() + QStringLiteral(" | ") + valor("Grupo").toString());
    EdtSubGrupo->setText(valor("cdSubGrupo").toString() + QStringLiteral(" | ") + valor("nmSubGrupo").toString());
    EdtFatorVenda->setText(zv::formataNumero(valor("Peso").toDouble(), 5, false));

    if (const auto fatores = zv::cadprodutos::fatoresProduto(db(), codigo)) {
        EdtMultiplicador->setText(zv::formataNumero(fatores->second, 3, false));
        EdtFatorCompra->setText(fatores->first.toString());
    } else {
        EdtMultiplicador->setText(QStringLiteral("0,000"));
        EdtFatorCompra->clear();
    }
    EdtPVFator->setText(FormataDecimais(m_config.CasasPreco, numero(EdtFatorVenda->text()) * numero(EdtMultiplicador->text())));
}
