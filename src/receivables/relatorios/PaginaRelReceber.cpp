#include "receivables/relatorios/PaginaRelReceber.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/contas/MdContas.h"
#include "receivables/relatorios/RelReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::receber;

namespace {
const QString kTodos = QStringLiteral("(Todos)");
} // namespace

std::function<QString()>& TPaginaRelReceber::arquivoExportacao()
{
    static std::function<QString()> f = [] {
        return QDir(QDir::tempPath())
            .filePath(QStringLiteral("ContasReceber_%1.xlsx")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    };
    return f;
}

TPaginaRelReceber::TPaginaRelReceber(TFrmMdContas* tela, bool cartaoAtivo)
    : QObject(tela)
    , m_tela(tela)
    , m_cartaoAtivo(cartaoAtivo)
{
    QWidget* pagina = tela->TbsRelatorio;
    tela->RgTipo->setTitle(QStringLiteral(" Imprimir contas "));
    tela->RgTipo->defineItens({QStringLiteral("A Receber e Recebidas"), QStringLiteral("A Receber"), QStringLiteral("Recebidas"),
                               QStringLiteral("Recebidas c Nº Conta Bancária"), QStringLiteral("Recebidas Parcialmente")});
    tela->RgTipo->setItemIndex(FiltroRelReceber::AReceber);
    tela->RgFiltro->setTitle(QStringLiteral(" Filtro: "));
    tela->RgFiltro->defineItens({QStringLiteral("Nenhum |"), QStringLiteral("Devedor"), QStringLiteral("Cartão"),
                                 QStringLiteral("Centro de Custo"), QStringLiteral("Tipo de Cliente"), QStringLiteral("Observação"),
                                 QStringLiteral("Tipo de Cobrança"), QStringLiteral("Vendedor"), QStringLiteral("Banco")});
    tela->RgFiltro->setItemIndex(0);
    tela->RGRelatorio->setTitle(QStringLiteral(" Agrupar por: "));
    QStringList grupos{QStringLiteral("Data"), QStringLiteral("Devedor"), QStringLiteral("Centro de  Custo")};
    // "Vendedor" for the installations listed in Quillon.ini [RECEBER] AgrupaVendedor.
    if (InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("AgrupaVendedor"), EstadoLogin().Campo_19))
        grupos << QStringLiteral("Vendedor");
    tela->RGRelatorio->defineItens(grupos);
    tela->RGRelatorio->setItemIndex(0);
    tela->RGOrdem->setTitle(QStringLiteral(" Pesquisar por: "));
    tela->Label16->setText(QStringLiteral("Período de vencimento"));
    tela->RadioGroup2->setTitle(QStringLiteral(" Imprimir "));
    tela->RadioGroup2->defineItens({QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia")});
    tela->RadioGroup2->setItemIndex(1);
    tela->RadioGroup2->show();
    tela->RGDocumentos->hide();
    // The code beside the filter value can be typed for debtors and cards.
    tela->EdtNome->setReadOnly(false);
    AplicaFiltro(tela->EdtNome, Filtro::SoDigito);
    m_edtNome = tela->EdtNome;
    m_edtNome->installEventFilter(this);
    if (auto* rotulo = pagina->findChild<QLabel*>(QStringLiteral("PnlTitulo")))
        rotulo->setText(QStringLiteral("Relatórios de Contas a Receber e ou Recebidas"));

    RadioGroup3 = new TGrupoOpcoes(QStringLiteral("RadioGroup3"), QStringLiteral(" Imprimir "),
                                   {QStringLiteral("Observação"), QStringLiteral("Número do boleto")}, pagina, Qt::Vertical);
    RadioGroup3->setItemIndex(0);
    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        return c;
    };
    CheckBox1 = caixa("CheckBox1", "&Listar somente os créditos do cliente", false);
    ckbComCartao = caixa("ckbComCartao", "com cartão", true);
    ckbComCartao->setToolTip(QStringLiteral("Exibir as contas a receber de cartão de crédito"));
    chkbxExcel = caixa("chkbxExcel", "Exportar para Excel", false);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(RadioGroup3);
    auto* marcas = new QVBoxLayout;
    for (QCheckBox* c : {CheckBox1, ckbComCartao, chkbxExcel})
        marcas->addWidget(c);
    marcas->addStretch(1);
    opcoes->addLayout(marcas);
    opcoes->addStretch(1);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(pagina->layout()))
        corpo->insertLayout(corpo->count() - 1, opcoes);

    // After the base form's own steps (connected first).
    connect(tela->RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgFiltroClick(i); }));
    connect(tela->RgTipo, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgTipoClick(i); }));
    connect(tela->RGOrdem, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) {
                static const char* textos[] = {"Período de vencimento", "Período de emissão", "Período de pagamento"};
                if (i >= 0 && i < 3)
                    m_tela->Label16->setText(QString::fromUtf8(textos[i]));
            }));
    connect(tela->CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(tela, [this] { CbxNomeChange(); }));
}

bool TPaginaRelReceber::eventFilter(QObject* o, QEvent* e)
{
    // A box in destruction is no longer a QLineEdit: its leaving is no exit of the field.
    if (o == m_edtNome && e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(o))
        zv::protege(m_tela, [this] { EdtNomeExit(); });
    return QObject::eventFilter(o, e);
}

void TPaginaRelReceber::RgFiltroClick(int indice)
{
    QComboBox* nome = m_tela->CbxNome;
    ckbComCartao->setEnabled(indice == FiltroRelReceber::Nenhum);
    if (indice == FiltroRelReceber::Banco && m_tela->RgTipo->ItemIndex() != FiltroRelReceber::PorConta) {
        zv::mensagens().informa(QStringLiteral("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
        m_tela->RgFiltro->setItemIndex(0);
        indice = FiltroRelReceber::Nenhum;
        ckbComCartao->setEnabled(true);
        nome->setEnabled(false);
        m_tela->EdtNome->setEnabled(false);
    }
    m_itens = itensFiltroRel(TTelaMdi::db(), indice, m_cartaoAtivo);
    const QSignalBlocker bloqueio(nome);
    nome->clear();
    for (const ItemFiltroRel& i : m_itens)
        nome->addItem(i.texto);
    nome->setCurrentIndex(-1);
    nome->setCurrentText(QString());
    m_tela->EdtNome->clear();
}

void TPaginaRelReceber::CbxNomeChange()
{
    const int i = m_tela->CbxNome->currentIndex();
    const int filtro = m_tela->RgFiltro->ItemIndex();
    if (i < 0 || i >= m_itens.size()) {
        m_tela->EdtNome->clear();
        return;
    }
    if (filtro == FiltroRelReceber::Observacao || m_itens[i].codigo.isNull())
        return;
    m_tela->EdtNome->setText(m_itens[i].codigo.toString());
}

void TPaginaRelReceber::RgTipoClick(int indice)
{
    if (indice == FiltroRelReceber::PorConta) {
        m_tela->RgFiltro->setItemIndex(0);
        RgFiltroClick(0);
        m_tela->CbxNome->setEnabled(false);
        m_tela->EdtNome->setEnabled(false);
        m_tela->RadioGroup2->setItemIndex(0);
        m_tela->RGOrdem->setItemIndex(FiltroRelReceber::Pagamento);
        m_tela->Label16->setText(QStringLiteral("Período de pagamento"));
        m_tela->RGRelatorio->setItemIndex(0);
        m_tela->RGRelatorio->setEnabled(false);
        return;
    }
    m_tela->RGRelatorio->setEnabled(true);
    // The bank filter feeds only the bank-account report: leaving that choice leaves the filter too.
    if (m_tela->RgFiltro->ItemIndex() == FiltroRelReceber::Banco) {
        m_tela->RgFiltro->setItemIndex(0);
        RgFiltroClick(0);
        m_tela->CbxNome->setEnabled(false);
        m_tela->EdtNome->setEnabled(false);
    }
}

void TPaginaRelReceber::EdtNomeExit()
{
    const int filtro = m_tela->RgFiltro->ItemIndex();
    if (filtro != FiltroRelReceber::Devedor && filtro != FiltroRelReceber::Cartao)
        return;
    bool ok = false;
    const int codigo = m_tela->EdtNome->text().trimmed().toInt(&ok);
    int achado = -1;
    for (int i = 0; ok && i < m_itens.size(); ++i)
        if (!m_itens[i].codigo.isNull() && m_itens[i].codigo.toInt() == codigo) {
            achado = i;
            break;
        }
    if (achado >= 0) {
        m_tela->CbxNome->setCurrentIndex(achado);
        return;
    }
    const QSignalBlocker bloqueio(m_tela->CbxNome);
    m_tela->CbxNome->setCurrentIndex(-1);
    m_tela->CbxNome->setCurrentText(QString());
    m_tela->EdtNome->clear();
    m_tela->CbxNome->setFocus();
}

FiltroRelReceber TPaginaRelReceber::filtro() const
{
    FiltroRelReceber f;
    f.tipo = m_tela->RgTipo->ItemIndex();
    f.filtro = qMax(0, m_tela->RgFiltro->ItemIndex());
    f.texto = m_tela->CbxNome->currentText();
    const QString codigo = m_tela->EdtNome->text().trimmed();
    if (!codigo.isEmpty())
        f.codigo = codigo.toInt();
    f.agrupamento = qMax(0, m_tela->RGRelatorio->ItemIndex());
    f.data = qMax(0, m_tela->RGOrdem->ItemIndex());
    f.inicial = m_tela->DtInicial->date();
    f.final = m_tela->DtFinal->date();
    for (const QString& c : m_tela->listCentrosCustoSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        f.centrosCusto << c.trimmed().toInt();
    f.somenteCreditos = CheckBox1->isChecked();
    f.comCartao = ckbComCartao->isChecked();
    return f;
}

void TPaginaRelReceber::BtnMdImprimirClick()
{
    // The button stays disabled while the print runs, and comes back whatever happens.
    QPushButton* botao = m_tela->BtnMdImprimir;
    botao->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{botao};

    const int tipoFiltro = qMax(0, m_tela->RgFiltro->ItemIndex());
    if (tipoFiltro != FiltroRelReceber::Nenhum && tipoFiltro != FiltroRelReceber::Observacao
        && m_tela->EdtNome->text().trimmed().isEmpty() && m_tela->CbxNome->currentText() != kTodos) {
        zv::mensagens().informa(QStringLiteral("Falta preencher campos da seleção do filtro!"));
        return;
    }
    if (m_tela->RgTipo->ItemIndex() == FiltroRelReceber::PorConta) {
        m_tela->imprimirComAsContasBancarias(false);
        return;
    }
    const FiltroRelReceber f = filtro();
    TFrmRelReceber rel;
    rel.vTipo = QStringLiteral("0");
    rel.visualiza_Razao = m_tela->RadioGroup2->ItemIndex() == 0;
    rel.imprimeObservacao(m_tela->chkbxObs->isChecked(), RadioGroup3->ItemIndex() == 1);
    rel.definePeriodo(f.inicial, f.final);
    static const char* subtitulos[] = {"<< Abertas e Quitadas >>", "<< Em Aberto >>", "<< Quitadas >>", "",
                                       "<< Recebida Parcialmente >>"};
    if (f.tipo >= 0 && f.tipo < 5)
        rel.QrLblSubT->texto = QString::fromUtf8(subtitulos[f.tipo]);
    const QString valor = m_tela->CbxNome->currentText().trimmed();
    switch (f.filtro) {
    case FiltroRelReceber::CentroCusto: rel.QRLabel14->texto = QStringLiteral("Centro de Custo -> ") + valor; break;
    case FiltroRelReceber::TipoCliente: rel.QRLabel14->texto = QStringLiteral("Tipo de Cliente -> ") + valor; break;
    case FiltroRelReceber::Observacao: rel.QRLabel14->texto = QStringLiteral("Por observação -> ") + valor; break;
    case FiltroRelReceber::Cobranca: rel.QRLabel14->texto = QStringLiteral("Tipo de Cobrança -> ") + valor; break;
    case FiltroRelReceber::Vendedor:
        rel.QRLabel14->texto = QStringLiteral("Vendedor -> ") + valor.section(QLatin1Char('|'), 0, 0).trimmed();
        break;
    default: break;
    }
    rel.agrupa(f.agrupamento, f.data);
    if (rel.abreConsulta(montaConsultaRelReceber(f)) == 0) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    if (chkbxExcel->isChecked())
        ExportarExcel(rel.QRMdRel.dados());
    else
        rel.Preview();
}

void TPaginaRelReceber::ExportarExcel(const zv::rel::Dados& dados)
{
    const QString arquivo = arquivoExportacao()();
    exportaRelReceber(dados, arquivo);
    TNEGLoja::AbrirPlanilha(arquivo);
}
