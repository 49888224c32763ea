// The code fields of the product screen, their look-ups, the additional codes and the list
// grid's column order.
#include "products/tela/CdProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/consulta/ConsultaDados.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/Validacao.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QValidator>

#include <functional>
#include <optional>

namespace {

const QString SecaoOrdemColunas = QStringLiteral("FrmCdProduto.dbGrid1");

// Key presses and exits of one edit, handed to the screen's handlers. The Enter key and a
// handled text key are consumed; every other key goes on to the edit's own filter.
class TeclasCampo : public QObject {
public:
    struct Acoes {
        std::function<void()> asterisco; // "*"
        std::function<void()> enter;     // Enter or Return
        std::function<void()> saida;     // the edit is left for another control
        QString descartados;             // characters dropped silently
    };

    TeclasCampo(QLineEdit* campo, Acoes acoes)
        : QObject(campo)
        , m_campo(campo)
        , m_acoes(std::move(acoes))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != m_campo)
            return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (m_campo->isReadOnly() || !m_campo->isEnabled())
                return false;
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_acoes.enter) {
                zv::protege(m_campo, m_acoes.enter);
                return true;
            }
            const QString texto = k->text();
            if (texto == QLatin1String("*") && m_acoes.asterisco) {
                zv::protege(m_campo, m_acoes.asterisco);
                return true;
            }
            if (texto.size() == 1 && m_acoes.descartados.contains(texto))
                return true;
        } else if (e->type() == QEvent::FocusOut && m_acoes.saida) {
            // Leaving for another control; not a switch of window or a pop-up (a message box the
            // handler itself shows).
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !m_campo->isReadOnly()
                && m_campo->isEnabled())
                zv::protege(m_campo, m_acoes.saida);
        }
        return false;
    }

private:
    QLineEdit* m_campo;
    Acoes m_acoes;
};

// Typed letters become capitals.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A typed code as a number; the edits take digits only, an unreadable text finds nothing.
qlonglong codigoDe(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

void escreveNome(QWidget* caixa, const QString& nome)
{
    // The name boxes only show the name: their own change handlers must not run for it.
    const QSignalBlocker b(caixa);
    if (auto* e = qobject_cast<QLineEdit*>(caixa)) {
        e->setText(nome);
    } else if (auto* c = qobject_cast<QComboBox*>(caixa)) {
        c->clear();
        if (!nome.isEmpty()) {
            c->addItem(nome);
            c->setCurrentIndex(0);
        }
    }
}

// A look-up by code with no code typed: the name is cleared and there is nothing to look up.
bool semCodigo(const QLineEdit* codigo, QWidget* nome)
{
    if (!codigo->text().trimmed().isEmpty())
        return false;
    escreveNome(nome, {});
    return true;
}

// The name a look-up by code found (the first column of its one row); a code that finds nothing
// is cleared with its name.
void escreveNomeDoCodigo(const std::optional<QSqlRecord>& r, QLineEdit* codigo, QWidget* nome)
{
    escreveNome(nome, r ? r->value(0).toString() : QString());
    if (!r)
        codigo->clear();
}

// The visible columns of the list grid, left to right, by field name.
QStringList ordemVisivel(const QTableView* grade, const QSqlQueryModel* modelo)
{
    QStringList r;
    const QHeaderView* h = grade->horizontalHeader();
    const QSqlRecord campos = modelo->record();
    for (int v = 0; v < h->count(); ++v) {
        const int logica = h->logicalIndex(v);
        if (logica >= 0 && logica < campos.count() && !h->isSectionHidden(logica))
            r << campos.fieldName(logica);
    }
    return r;
}

} // namespace


// --- Wiring ---

void TFrmCdProduto::ligaSinaisCodigos()
{
    using Acoes = TeclasCampo::Acoes;
    const auto metodo = [this](void (TFrmCdProduto::*h)()) { return std::function<void()>([this, h] { (this->*h)(); }); };

    // Code edits: digits only; "*" opens the look-up; Enter looks the code up. Leaving the
    // supplier and the maker looks up too; the group and subgroup exits run their Enter handlers
    // from the field handlers.
    for (QLineEdit* e : {CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo, EdtcdSubGrupo})
        AplicaFiltro(e, Filtro::SoDigito);
    new TeclasCampo(CbxCdFornecedor, Acoes{metodo(&TFrmCdProduto::BtnFornecedorClick),
                                           metodo(&TFrmCdProduto::CbxCdFornecedorEnter),
                                           metodo(&TFrmCdProduto::CbxCdFornecedorEnter), {}});
    new TeclasCampo(EdtCdFabricante, Acoes{metodo(&TFrmCdProduto::BtnFabricanteClick),
                                           metodo(&TFrmCdProduto::EdtCdFabricanteEnter),
                                           metodo(&TFrmCdProduto::EdtCdFabricanteEnter), {}});
    new TeclasCampo(EdtCdGrupo, Acoes{metodo(&TFrmCdProduto::BtnGrupoClick), metodo(&TFrmCdProduto::EdtCdGrupoEnter),
                                      {}, {}});
    new TeclasCampo(EdtcdSubGrupo, Acoes{metodo(&TFrmCdProduto::BtnSubGrupoClick),
                                         metodo(&TFrmCdProduto::EdtcdSubGrupoEnter), {}, {}});
    CbxCdFornecedor->setToolTip(QStringLiteral("Pressione * para pesquisar o fornecedor"));
    EdtCdFabricante->setToolTip(QStringLiteral("Pressione * para pesquisar o fabricante"));
    EdtCdGrupo->setToolTip(QStringLiteral("Pressione * para pesquisar o grupo"));
    EdtcdSubGrupo->setToolTip(QStringLiteral("Pressione * para pesquisar o sub grupo"));
    // A new group empties the subgroup at once.
    connect(EdtCdGrupo, &QLineEdit::textChanged, this, [this] {
        EdtcdSubGrupo->clear();
        CmbSubGrupo->clear();
    });

    const auto botao = [this](QPushButton* b, const QString& dica, void (TFrmCdProduto::*h)()) {
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    botao(BtnFornecedor, QStringLiteral("Pesquisar o Fornecedor"), &TFrmCdProduto::BtnFornecedorClick);
    botao(BtnFabricante, QStringLiteral("Pesquisar o Fabricante"), &TFrmCdProduto::BtnFabricanteClick);
    botao(BtnGrupo, QStringLiteral("Pesquisar o Grupo"), &TFrmCdProduto::BtnGrupoClick);
    botao(BtnSubGrupo, QStringLiteral("Pesquisar o Sub Grupo"), &TFrmCdProduto::BtnSubGrupoClick);
    // The NCM button hands a "*" to the NCM field, whose look-up it is.
    BtnNCM->setToolTip(QStringLiteral("Pesquisar o NCM"));
    connect(BtnNCM, &QPushButton::clicked, this, zv::guardado(this, [this] {
                EdtMercosul->setFocus();
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
                QApplication::sendEvent(EdtMercosul, &tecla);
            }));

    // Barcodes and references.
    AplicaFiltro(EdtCodFabrica, Filtro::Valor);
    AplicaFiltro(EdtcEAN, Filtro::Valor);
    new TeclasCampo(EdtcEAN, Acoes{{}, {}, metodo(&TFrmCdProduto::EdtcEANExit), {}});
    for (QLineEdit* e : {EdtReferencia, EdtCodigoDic})
        new TeclasCampo(e, Acoes{{}, {}, {}, QStringLiteral("|")});
    EdtReferencia->setValidator(new Maiusculas(EdtReferencia));
    SgCodigos->setToolTip(QStringLiteral("Códigos adicionais do produto. (tamanho máximo de 20 caracteres)"));

    // The user moves list columns; the order is stored at once.
    QHeaderView* cabecalho = DBGrid1->horizontalHeader();
    cabecalho->setSectionsMovable(true);
    connect(cabecalho, &QHeaderView::sectionMoved, this, zv::guardado(this, [this] {
                if (m_arrumandoColunas || !ADOQryConsulta)
                    return;
                m_ordemColunas = ordemVisivel(DBGrid1, ADOQryConsulta);
                SalvaOrdemColunas();
            }));
}

// --- Look-ups by code ---

void TFrmCdProduto::CbxCdFornecedorEnter()
{
    if (semCodigo(CbxCdFornecedor, CbxFornecedor))
        return;
    const auto r = zv::cadprodutos::fornecedorPorCodigo(db(), codigoDe(CbxCdFornecedor->text()));
    escreveNome(CbxFornecedor, r ? r->value(1).toString() : QString());
    Edt_Uf_Forneced->setText(r ? r->value(2).toString() : QString());
    if (!r)
        CbxCdFornecedor->clear();
    // The supplier's state decides which substitution field applies.
    pgPreco->configurarCamposMVA();
}

void TFrmCdProduto::EdtCdFabricanteEnter()
{
    if (semCodigo(EdtCdFabricante, CbxFabricante))
        return;
    escreveNomeDoCodigo(zv::cadprodutos::fabricantePorCodigo(db(), codigoDe(EdtCdFabricante->text())), EdtCdFabricante,
                        CbxFabricante);
}

void TFrmCdProduto::EdtCdGrupoEnter()
{
    if (semCodigo(EdtCdGrupo, CbGrupo))
        return;
    escreveNomeDoCodigo(zv::cadprodutos::grupoPorCodigo(db(), codigoDe(EdtCdGrupo->text())), EdtCdGrupo, CbGrupo);
}

void TFrmCdProduto::EdtcdSubGrupoEnter()
{
    if (EdtCdGrupo->text().trimmed().isEmpty()) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite o grupo do produto!"), QStringLiteral("Atenção"));
        EdtCdGrupo->setFocus();
        return;
    }
    if (semCodigo(EdtcdSubGrupo, CmbSubGrupo))
        return;
    escreveNomeDoCodigo(
        zv::cadprodutos::subGrupoPorCodigo(db(), codigoDe(EdtcdSubGrupo->text()), codigoDe(EdtCdGrupo->text())),
        EdtcdSubGrupo, CmbSubGrupo);
}

// --- Look-up dialog ---

namespace {

// Opens the generic look-up for a code edit; a pick fills code and name and focuses the code.
// Giving up keeps both as they were.
bool pesquisa(QWidget* dono, const QString& tipo, QLineEdit* codigo, QWidget* nome, const QString& cdGrupo = {})
{
    std::optional<zv::cadprodutos::DadoConsultado> escolhido;
    {
        zv::SemEnterParaTab semEnter;
        escolhido = zv::cadprodutos::ConsultaDados(tipo, dono, cdGrupo);
    }
    if (!escolhido)
        return false;
    codigo->setText(escolhido->codigo);
    escreveNome(nome, escolhido->nome);
    codigo->setFocus();
    return true;
}

} // namespace

void TFrmCdProduto::BtnFornecedorClick()
{
    // The state comes with the look-up by code.
    if (pesquisa(this, QStringLiteral("Fornecedor"), CbxCdFornecedor, CbxFornecedor))
        CbxCdFornecedorEnter();
}

void TFrmCdProduto::BtnFabricanteClick()
{
    pesquisa(this, QStringLiteral("Fabricante"), EdtCdFabricante, CbxFabricante);
}

void TFrmCdProduto::BtnGrupoClick()
{
    pesquisa(this, QStringLiteral("Grupo"), EdtCdGrupo, CbGrupo);
}

void TFrmCdProduto::BtnSubGrupoClick()
{
    const QString grupo = EdtCdGrupo->text().trimmed();
    if (grupo.isEmpty()) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite o grupo do produto!"), QStringLiteral("Atenção"));
        EdtCdGrupo->setFocus();
        return;
    }
    pesquisa(this, QStringLiteral("SubGrupo"), EdtcdSubGrupo, CmbSubGrupo, grupo);
}

// --- Barcodes and additional codes ---

void TFrmCdProduto::EdtcEANExit()
{
    const QString codigo = EdtcEAN->text();
    if (codigo.trimmed().isEmpty())
        return;
    zv::SemEnterParaTab semEnter;
    ValidadorDocumento validador;
    ValidaDocumento(validador, ValidadorDocumento::GTIN, codigo);
}

bool TFrmCdProduto::ExistemCodigosAdicionaisIguais()
{
    QStringList codigos;
    for (int c = 0; c < SgCodigos->columnCount(); ++c) {
        const QTableWidgetItem* item = SgCodigos->item(0, c);
        codigos << (item ? item->text() : QString());
    }
    for (int i = 0; i < codigos.size(); ++i) {
        for (int j = i + 1; j < codigos.size(); ++j) {
            if (!codigos.at(i).isEmpty() && codigos.at(i) == codigos.at(j)) {
                zv::SemEnterParaTab semEnter;
                zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Existem códigos adicionais iguais!"),
                                       QStringLiteral("Atenção"));
                return true;
            }
        }
    }
    return false;
}

// --- Column order of the list grid ---

QStringList TFrmCdProduto::aplicaOrdemColunas(QStringList colunas, const QStringList& salvos)
{
    for (int i = 0; i < colunas.size() && i < salvos.size(); ++i) {
        const QString campo = salvos.at(i).trimmed();
        if (campo.isEmpty())
            continue;
        const int a = int(colunas.indexOf(campo));
        if (a >= 0)
            colunas.swapItemsAt(a, i);
    }
    return colunas;
}


void TFrmCdProduto::CarregaOrdemColunas()
{
    if (!ADOQryConsulta)
        return;
    if (!m_ordemLigada) {
        // Every listing places the columns again in the designed order (the list's own step,
        // connected before this one): the open screen's order is put back after it.
        m_ordemLigada = true;
        connect(ADOQryConsulta, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_arrumandoColunas = true; });
        connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, zv::guardado(this, [this] {
                    m_arrumandoColunas = true;
                    const auto fim = qScopeGuard([this] { m_arrumandoColunas = false; });
                    if (m_aplicarOrdemSalva && ADOQryConsulta->columnCount() > 0) {
                        m_aplicarOrdemSalva = false;
                        CarregaOrdemColunas();
                    } else {
                        AplicaOrdemColunas();
                    }
                }));
    }
    const QStringList colunas = ordemVisivel(DBGrid1, ADOQryConsulta);
    if (colunas.isEmpty()) {
        // Nothing listed yet: the stored order is applied to the first listing.
        m_aplicarOrdemSalva = true;
        return;
    }
    QStringList salvos;
    try {
        for (int i = 0; i < colunas.size(); ++i)
            salvos << LeIniQuillon(SecaoOrdemColunas, QString::number(i));
    } catch (const std::exception&) {
        // An unreadable settings file leaves the designed order.
        return;
    }
    m_ordemColunas = aplicaOrdemColunas(colunas, salvos);
    AplicaOrdemColunas();
}

void TFrmCdProduto::AplicaOrdemColunas()
{
    if (m_ordemColunas.isEmpty() || !ADOQryConsulta)
        return;
    const QScopedValueRollback<bool> arrumando(m_arrumandoColunas, true);
    QHeaderView* h = DBGrid1->horizontalHeader();
    const QSqlRecord campos = ADOQryConsulta->record();
    int posicao = 0;
    for (const QString& campo : m_ordemColunas) {
        const int logica = campos.indexOf(campo);
        if (logica < 0 || h->isSectionHidden(logica))
            continue;
        // The visual place of the posicao-th visible column (hidden columns keep theirs).
        int alvo = -1;
        for (int v = 0, vistas = 0; v < h->count() && alvo < 0; ++v) {
            if (!h->isSectionHidden(h->logicalIndex(v)) && vistas++ == posicao)
                alvo = v;
        }
        if (alvo >= 0 && h->visualIndex(logica) != alvo)
            h->moveSection(h->visualIndex(logica), alvo);
        ++posicao;
    }
}

void TFrmCdProduto::SalvaOrdemColunas()
{
    const QStringList colunas = ordemVisivel(DBGrid1, ADOQryConsulta);
    try {
        for (int i = 0; i < colunas.size(); ++i)
            GravaIniQuillon(SecaoOrdemColunas, QString::number(i), colunas.at(i));
    } catch (const std::exception&) {
        // The order is a convenience: a settings file that cannot be written is left as it is.
    }
}

void TFrmCdProduto::ResetaOrdemColunas()
{
    // The open grid keeps its order; the next screen opens in the designed one.
    const int n = int(ordemVisivel(DBGrid1, ADOQryConsulta).size());
    try {
        for (int i = 0; i < n; ++i)
            GravaIniQuillon(SecaoOrdemColunas, QString::number(i), QStringLiteral(" "));
    } catch (const std::exception&) {
    }
}
