#include "payables/pagar/PaginaRelPagar.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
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

using zv::pagar::FiltroRelPagar;

namespace {

const QString kTodosCartoes = QStringLiteral("(Todos)");

// The box layout of `l`'s tree that holds `w` directly.
QBoxLayout* caixaDoCampo(QLayout* l, QWidget* w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(l);
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout* r = caixaDoCampo(l->itemAt(i)->layout(), w))
            return r;
    return nullptr;
}

} // namespace

std::function<QString()>& TPaginaRelPagar::arquivoExportacao()
{
    static std::function<QString()> f = [] {
        return QDir(QDir::tempPath())
            .filePath(QStringLiteral("ContasPagar_%1.xlsx")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    };
    return f;
}

TPaginaRelPagar::TPaginaRelPagar(TFrmMdContas* tela, std::optional<QList<TCentroCusto>>* centros, bool cartaoAtivo)
    : QObject(tela)
    , m_tela(tela)
    , m_centros(centros)
    , m_cartaoAtivo(cartaoAtivo)
{
    setObjectName(QStringLiteral("PaginaRelPagar"));
    QWidget* pagina = tela->TbsRelatorio;
    tela->RgTipo->setTitle(QStringLiteral("Imprimir contas:"));
    tela->RgTipo->defineItens({QStringLiteral("A Pagar e Pagas"), QStringLiteral("A Pagar"), QStringLiteral("Pagas"),
                               QStringLiteral("Pagas com Nº Conta Bancária")});
    tela->RgTipo->setItemIndex(FiltroRelPagar::APagar);
    tela->RgFiltro->setTitle(QStringLiteral("Filtro:"));
    tela->RgFiltro->defineItens({QStringLiteral("Nenhum |"), QStringLiteral("Credor / Fornecedor"),
                                 QStringLiteral("Grupo de Centro de Custo"), QStringLiteral("Observação"),
                                 QStringLiteral("Cartão"), QStringLiteral("Banco")});
    tela->RgFiltro->setItemIndex(FiltroRelPagar::Nenhum);
    tela->RGRelatorio->setTitle(QStringLiteral("Agrupar por:"));
    tela->RGRelatorio->defineItens({QStringLiteral("Data"), QStringLiteral("Credor ou Fornecedor"),
                                    QStringLiteral("Centro de Custo"), QStringLiteral("Fornecedor")});
    tela->RGRelatorio->setItemIndex(FiltroRelPagar::PorData);
    tela->RGOrdem->setTitle(QStringLiteral("Pesquisar por"));
    tela->RGOrdem->setItemIndex(FiltroRelPagar::Vencimento);
    tela->Label16->setText(QStringLiteral("Período de vencimento"));
    tela->RadioGroup2->setTitle(QStringLiteral("Imprimir"));
    tela->RadioGroup2->defineItens({QStringLiteral("Razão Social"), QStringLiteral("Nome de Fantasia")});
    tela->RadioGroup2->setItemIndex(1);
    tela->RadioGroup2->show();
    tela->RGDocumentos->setItemIndex(FiltroRelPagar::Ambos);
    tela->RGDocumentos->show();
    // The code beside the filter value can be typed for creditors and groups of cost centres.
    tela->EdtNome->setReadOnly(false);
    AplicaFiltro(tela->EdtNome, Filtro::SoDigito);
    m_edtNome = tela->EdtNome;
    m_edtNome->installEventFilter(this);
    if (QBoxLayout* linha = caixaDoCampo(pagina->layout(), tela->EdtNome)) {
        auto* rotulo = new QLabel(QStringLiteral("| Código"), pagina);
        rotulo->setObjectName(QStringLiteral("LblCodigoFiltro"));
        rotulo->setBuddy(tela->EdtNome);
        linha->insertWidget(linha->indexOf(tela->EdtNome), rotulo);
    }

    auto caixa = [&](const char* nome, const char* texto, bool marcada) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), pagina);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        return c;
    };
    ckbComCartao = caixa("ckbComCartao", "com cartão", false);
    ckbComCartao->setToolTip(QStringLiteral("Exibir as contas a receber de cartão de crédito"));
    chkbxExcel = caixa("chkbxExcel", "Exportar para Excel", false);
    btnCentroCusto = new QPushButton(QStringLiteral("Selecionar Centros de Custos"), pagina);
    btnCentroCusto->setObjectName(QStringLiteral("btnCentroCusto"));
    btnCentroCusto->setToolTip(QStringLiteral("Clique para selecionar determinados centros de custo."));
    btnCentroCusto->setFlat(true);
    auto* opcoes = new QHBoxLayout;
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(ckbComCartao);
    marcas->addWidget(chkbxExcel);
    opcoes->addLayout(marcas);
    opcoes->addWidget(btnCentroCusto, 0, Qt::AlignTop);
    opcoes->addStretch(1);
    if (auto* corpo = qobject_cast<QVBoxLayout*>(pagina->layout()))
        corpo->insertLayout(corpo->count() - 1, opcoes);

    // After the base form's own steps (connected first).
    connect(tela->RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgFiltroClick(i); }));
    connect(tela->RgTipo, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RgTipoClick(i); }));
    connect(tela->RGOrdem, &TGrupoOpcoes::clicado, this, zv::guardado(tela, [this](int i) { RGOrdemClick(i); }));
    connect(tela->CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(tela, [this] { CbxNomeChange(); }));
    connect(btnCentroCusto, &QPushButton::clicked, this, zv::guardado(tela, [this] { btnCentroCustoClick(); }));
}

bool TPaginaRelPagar::eventFilter(QObject* o, QEvent* e)
{
    // A box in destruction is no longer a QLineEdit: its leaving is no exit of the field.
    if (o == m_edtNome && e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(o))
        zv::protege(m_tela, [this] { EdtNomeExit(); });
    return QObject::eventFilter(o, e);
}

void TPaginaRelPagar::desligaFiltro()
{
    m_tela->RgFiltro->setItemIndex(FiltroRelPagar::Nenhum);
    RgFiltroClick(FiltroRelPagar::Nenhum);
    m_tela->CbxNome->setEnabled(false);
    m_tela->EdtNome->setEnabled(false);
}

void TPaginaRelPagar::RgFiltroClick(int indice)
{
    ckbComCartao->setEnabled(indice == FiltroRelPagar::Nenhum);
    if (indice == FiltroRelPagar::Banco && m_tela->RgTipo->ItemIndex() != FiltroRelPagar::PorConta) {
        zv::mensagens().informa(QStringLiteral("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
        desligaFiltro();
        return;
    }
    QComboBox* nome = m_tela->CbxNome;
    m_itens = zv::pagar::itensFiltroRelPagar(TTelaMdi::db(), indice, m_cartaoAtivo);
    const QSignalBlocker bloqueio(nome);
    nome->clear();
    for (const zv::pagar::ItemFiltroRel& i : m_itens)
        nome->addItem(i.texto);
    nome->setCurrentIndex(-1);
    nome->setCurrentText(QString());
    m_tela->EdtNome->clear();
}

void TPaginaRelPagar::CbxNomeChange()
{
    const int i = m_tela->CbxNome->currentIndex();
    if (i < 0 || i >= m_itens.size()) {
        m_tela->EdtNome->clear();
        return;
    }
    // "(Todos)" of the cards stands for no code.
    if (m_tela->RgFiltro->ItemIndex() == FiltroRelPagar::Observacao || m_itens[i].codigo.isNull())
        return;
    m_tela->EdtNome->setText(m_itens[i].codigo.toString());
}

void TPaginaRelPagar::RgTipoClick(int indice)
{
    if (indice == FiltroRelPagar::PorConta) {
        desligaFiltro();
        m_tela->RadioGroup2->setItemIndex(0);
        m_tela->RadioGroup2->setEnabled(true);
        m_tela->RGOrdem->setItemIndex(FiltroRelPagar::Pagamento);
        RGOrdemClick(FiltroRelPagar::Pagamento);
        m_tela->RGDocumentos->setItemIndex(FiltroRelPagar::Contabilidade);
        m_tela->RGRelatorio->setItemIndex(FiltroRelPagar::PorData);
        m_tela->RGRelatorio->setEnabled(false);
        return;
    }
    m_tela->RGRelatorio->setEnabled(true);
    // The bank filter feeds only the bank-account report: leaving that choice leaves the filter too.
    if (m_tela->RgFiltro->ItemIndex() == FiltroRelPagar::Banco)
        desligaFiltro();
}

void TPaginaRelPagar::RGOrdemClick(int indice)
{
    static const char* textos[] = {"Período de vencimento", "Período de emissão", "Período de pagamento"};
    if (indice >= 0 && indice < 3)
        m_tela->Label16->setText(QString::fromUtf8(textos[indice]));
}

void TPaginaRelPagar::btnCentroCustoClick()
{
    // The choice replaces the previous one, which the dialog shows ticked.
    *m_centros = TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("D"), *m_centros);
    QStringList codigos;
    if (*m_centros)
        for (const TCentroCusto& c : **m_centros)
            codigos << QString::number(c.cdCentroCusto());
    m_tela->listCentrosCustoSelecionados = codigos.join(QLatin1Char(','));
    btnCentroCusto->setFlat(!m_centros->has_value());
}

void TPaginaRelPagar::EdtNomeExit()
{
    const int filtro = m_tela->RgFiltro->ItemIndex();
    if (filtro != FiltroRelPagar::Credor && filtro != FiltroRelPagar::GrupoCusto)
        return;
    bool ok = false;
    const int codigo = m_tela->EdtNome->text().trimmed().toInt(&ok);
    int achado = -1;
    for (int i = 0; ok && i < m_itens.size(); ++i)
        if (!m_itens[i].codigo.isNull() && m_itens[i].codigo.toInt() == codigo) {
            achado = i;
            break;
        }
    m_tela->saiCodigoCombo(m_tela->EdtNome, m_tela->CbxNome, achado);
}

FiltroRelPagar TPaginaRelPagar::filtro() const
{
    FiltroRelPagar f;
    f.tipo = m_tela->RgTipo->ItemIndex();
    f.filtro = qMax(0, m_tela->RgFiltro->ItemIndex());
    f.texto = m_tela->CbxNome->currentText();
    bool ok = false;
    const int codigo = m_tela->EdtNome->text().trimmed().toInt(&ok);
    if (ok)
        f.codigo = codigo;
    // Every card when none or "(Todos)" is chosen.
    if (f.filtro == FiltroRelPagar::Cartao && (f.texto.trimmed().isEmpty() || f.texto == kTodosCartoes))
        f.codigo = QVariant();
    f.agrupamento = qMax(0, m_tela->RGRelatorio->ItemIndex());
    f.data = qMax(0, m_tela->RGOrdem->ItemIndex());
    f.documentos = qMax(0, m_tela->RGDocumentos->ItemIndex());
    f.inicial = m_tela->DtInicial->date();
    f.final = m_tela->DtFinal->date();
    for (const QString& c : m_tela->listCentrosCustoSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        f.centrosCusto << c.trimmed().toInt();
    f.comCartao = ckbComCartao->isChecked();
    return f;
}

void TPaginaRelPagar::BtnMdImprimirClick()
{
    // The button stays disabled while the print runs, and comes back whatever happens.
    QPushButton* botao = m_tela->BtnMdImprimir;
    botao->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{botao};

    if (m_tela->RgTipo->ItemIndex() == FiltroRelPagar::PorConta) {
        m_tela->imprimirComAsContasBancarias(true);
        return;
    }
    const FiltroRelPagar f = filtro();
    const bool precisaCodigo = f.filtro == FiltroRelPagar::Credor || f.filtro == FiltroRelPagar::GrupoCusto
                               || f.filtro == FiltroRelPagar::Banco;
    if (precisaCodigo && m_tela->EdtNome->text().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Falta preencher campos da seleção do filtro!"));
        return;
    }

    TFrmRelReceber rel;
    rel.vTipo = QStringLiteral("1");
    rel.visualiza_Razao = m_tela->RadioGroup2->ItemIndex() == 0;
    rel.imprimeObservacao(m_tela->chkbxObs->isChecked(), false);
    const QString titulo = QStringLiteral("Relatório de Contas a Pagar");
    rel.setWindowTitle(titulo);
    rel.QRMdRel.titulo = titulo;
    rel.QRLblTitulo->texto = titulo;
    if (zv::rel::Elemento* total = rel.QRMdRel.elemento(QStringLiteral("qrlblTotalPagarReceber")))
        total->texto = QStringLiteral("TOTAL A PAGAR");
    rel.definePeriodo(f.inicial, f.final);
    static const char* subtitulos[] = {"<< Abertas e Quitadas >>", "<< Em Aberto >>", "<< Quitadas >>"};
    if (f.tipo >= 0 && f.tipo < 3)
        rel.QrLblSubT->texto = QString::fromUtf8(subtitulos[f.tipo]);
    rel.QRLabel13->texto.clear();
    rel.QRLabel14->texto.clear();
    const QString valor = m_tela->CbxNome->currentText().trimmed();
    if (f.filtro == FiltroRelPagar::GrupoCusto)
        rel.QRLabel14->texto = QStringLiteral("Grupo de Centro de Custo -> ") + valor;
    else if (f.filtro == FiltroRelPagar::Observacao)
        rel.QRLabel14->texto = QStringLiteral("Por observação -> ") + valor;
    // The report form's groups: date, person (creditor or supplier) and cost centre.
    rel.agrupa(f.agrupamento == FiltroRelPagar::PorFornecedor ? FiltroRelPagar::PorCredor : f.agrupamento, f.data);
    rel.QRLblDevedor->texto = QStringLiteral("Credor");

    const QSqlDatabase db = TTelaMdi::db();
    rel.QRMdRel.defineDados(zv::pagar::leRelPagar(db, zv::pagar::montaConsultaRelPagar(f), f.tipo, rel.dataBase,
                                                  zv::db::Relogio::agoraServidor(db).date()));
    if (chkbxExcel->isChecked()) {
        ExportaExcel(rel.QRMdRel.dados());
        return;
    }
    if (rel.QRMdRel.dados().vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    rel.Preview();
}

void TPaginaRelPagar::ExportaExcel(const zv::rel::Dados& dados)
{
    const QString arquivo = arquivoExportacao()();
    // The same columns, totals and formats as the receivables export.
    zv::receber::exportaRelReceber(dados, arquivo);
    TNEGLoja::AbrirPlanilha(arquivo);
}
