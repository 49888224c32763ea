#include "receivables/relatorios/PaginaRelContas.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

using zv::receber::ItemFiltroRel;

TPaginaRelContas::TPaginaRelContas(TFrmMdContas* tela, bool cartaoAtivo, int filtroObservacao)
    : QObject(tela)
    , m_tela(tela)
    , m_cartaoAtivo(cartaoAtivo)
    , m_filtroObservacao(filtroObservacao)
{
}

QString TPaginaRelContas::arquivoTemporario(const QString& prefixo)
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("%1_%2.xlsx")
                      .arg(prefixo, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
}

void TPaginaRelContas::ligaCampoCodigo()
{
    m_tela->EdtNome->setReadOnly(false);
    AplicaFiltro(m_tela->EdtNome, Filtro::SoDigito);
    m_edtNome = m_tela->EdtNome;
    m_edtNome->installEventFilter(this);
}

QCheckBox* TPaginaRelContas::novaMarca(QWidget* pagina, const char* nome, const char* texto, bool marcada)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pagina);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

void TPaginaRelContas::criaMarcasComuns(QWidget* pagina, bool comCartao)
{
    ckbComCartao = novaMarca(pagina, "ckbComCartao", "com cartão", comCartao);
    ckbComCartao->setToolTip(QStringLiteral("Exibir as contas a receber de cartão de crédito"));
    chkbxExcel = novaMarca(pagina, "chkbxExcel", "Exportar para Excel", false);
}

void TPaginaRelContas::ligaEscolhas()
{
    TFrmMdContas* tela = m_tela;
    connect(tela->RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgFiltroClick(i); }));
    connect(tela->RgTipo, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgTipoClick(i); }));
    connect(tela->RGOrdem, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RGOrdemClick(i); }));
    connect(tela->CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(tela, [this] { CbxNomeChange(); }));
    // The value's name and code are one entry's: a name typed over the one chosen takes its code
    // away (leaving the box with a whole entry chooses that one, a name of none leaves no code, and
    // the print refuses it), and a code typed takes the name away until its exit finds the entry.
    ligaCodigoALista(tela->EdtNome, tela->CbxNome);
}

bool TPaginaRelContas::eventFilter(QObject* o, QEvent* e)
{
    // A box in destruction is no longer a QLineEdit: its leaving is no exit of the field. A code
    // typed is looked up on leaving; one the screen wrote is its entry's already.
    if (o == m_edtNome && e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(o) && m_edtNome->isModified())
        zv::protege(m_tela, [this] { EdtNomeExit(); });
    return QObject::eventFilter(o, e);
}

void TPaginaRelContas::mostraItens(QList<ItemFiltroRel> itens)
{
    m_itens = std::move(itens);
    QComboBox* nome = m_tela->CbxNome;
    const QSignalBlocker bloqueio(nome);
    nome->clear();
    for (const ItemFiltroRel& i : m_itens)
        nome->addItem(i.texto);
    nome->setCurrentIndex(-1);
    nome->setCurrentText(QString());
    m_tela->EdtNome->clear();
}

void TPaginaRelContas::CbxNomeChange()
{
    const int i = m_tela->CbxNome->currentIndex();
    if (i < 0 || i >= m_itens.size()) {
        m_tela->EdtNome->clear();
        return;
    }
    // "(Todos)" of the cards stands for no code.
    if (m_tela->RgFiltro->ItemIndex() == m_filtroObservacao || m_itens[i].codigo.isNull())
        return;
    m_tela->EdtNome->setText(m_itens[i].codigo.toString());
}

void TPaginaRelContas::desligaFiltro()
{
    m_tela->RgFiltro->setItemIndex(0);
    RgFiltroClick(0);
    m_tela->CbxNome->setEnabled(false);
    m_tela->EdtNome->setEnabled(false);
}

void TPaginaRelContas::RGOrdemClick(int indice)
{
    static const char* textos[] = {"Período de vencimento", "Período de emissão", "Período de pagamento"};
    if (indice >= 0 && indice < 3)
        m_tela->Label16->setText(QString::fromUtf8(textos[indice]));
}

int TPaginaRelContas::itemDoCodigo() const
{
    bool ok = false;
    const int codigo = m_tela->EdtNome->text().trimmed().toInt(&ok);
    for (int i = 0; ok && i < m_itens.size(); ++i)
        if (!m_itens[i].codigo.isNull() && m_itens[i].codigo.toInt() == codigo)
            return i;
    return -1;
}

bool TPaginaRelContas::filtroComCodigo() const
{
    const int filtro = m_tela->RgFiltro->ItemIndex();
    return filtro > 0 && filtro != m_filtroObservacao;
}

void TPaginaRelContas::exportaPlanilha(const zv::rel::Dados& dados, const QString& arquivo)
{
    zv::receber::exportaRelReceber(dados, arquivo);
    TNEGLoja::AbrirPlanilha(arquivo);
}

void TPaginaRelContas::BtnMdImprimirClick()
{
    QPushButton* botao = m_tela->BtnMdImprimir;
    botao->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{botao};
    imprime();
}

#include "moc_PaginaRelContas.cpp"
