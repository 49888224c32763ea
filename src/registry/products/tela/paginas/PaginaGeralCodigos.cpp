// The code fields of the product screen's general page: supplier, maker, group and subgroup
// looked up by code or picked in the generic look-up, and the barcode and reference keys.
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/CdProduto.h"

#include "products/consulta/ConsultaDados.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/FilialPropria.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/session/EstadoLogin.h"

#include "frame/util/FiltrosTecla.h"
#include "frame/util/Validacao.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>
#include <QValidator>

#include <functional>
#include <optional>

namespace zv::cadprodutos {

namespace {

// Key presses and exits of one edit, handed to the screen's handlers. The Enter key and a
// handled text key are consumed; every other key goes on to the edit's own filter.
class TeclasCodigo : public QObject {
public:
    struct Acoes {
        std::function<void()> asterisco; // "*"
        std::function<void()> enter;     // Enter or Return
        std::function<void()> saida;     // the edit is left for another control
        QString descartados;             // characters dropped silently
    };

    TeclasCodigo(QLineEdit* campo, Acoes acoes)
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
            if (zv::ehEnter(k) && m_acoes.enter) {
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
class MaiusculasCodigo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A typed code as a number; the edits take digits only, an unreadable text finds nothing.
qlonglong codigoDigitado(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

void mostraNome(QWidget* caixa, const QString& nome)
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
bool semCodigoDigitado(const QLineEdit* codigo, QWidget* nome)
{
    if (!codigo->text().trimmed().isEmpty())
        return false;
    mostraNome(nome, {});
    return true;
}

// The name a look-up by code found (the first column of its one row); a code that finds nothing
// is cleared with its name.
void mostraNomeDoCodigo(const std::optional<QSqlRecord>& r, QLineEdit* codigo, QWidget* nome)
{
    mostraNome(nome, r ? r->value(0).toString() : QString());
    if (!r)
        codigo->clear();
}

} // namespace

void PaginaGeral::ligaCodigos()
{
    using Acoes = TeclasCodigo::Acoes;
    const auto metodo = [this](void (PaginaGeral::*h)()) { return std::function<void()>([this, h] { (this->*h)(); }); };

    // Code edits: digits only; "*" opens the look-up; Enter looks the code up. Leaving the
    // supplier and the maker looks up too; the group and subgroup exits run their Enter handlers
    // from the field handlers.
    for (QLineEdit* e : {tela.CbxCdFornecedor, tela.EdtCdFabricante, tela.EdtCdGrupo, tela.EdtcdSubGrupo})
        AplicaFiltro(e, Filtro::SoDigito);
    new TeclasCodigo(tela.CbxCdFornecedor, Acoes{metodo(&PaginaGeral::BtnFornecedorClick),
                                           metodo(&PaginaGeral::CbxCdFornecedorEnter),
                                           metodo(&PaginaGeral::CbxCdFornecedorEnter), {}});
    new TeclasCodigo(tela.EdtCdFabricante, Acoes{metodo(&PaginaGeral::BtnFabricanteClick),
                                           metodo(&PaginaGeral::EdtCdFabricanteEnter),
                                           metodo(&PaginaGeral::EdtCdFabricanteEnter), {}});
    new TeclasCodigo(tela.EdtCdGrupo, Acoes{metodo(&PaginaGeral::BtnGrupoClick), metodo(&PaginaGeral::EdtCdGrupoEnter),
                                      {}, {}});
    new TeclasCodigo(tela.EdtcdSubGrupo, Acoes{metodo(&PaginaGeral::BtnSubGrupoClick),
                                         metodo(&PaginaGeral::EdtcdSubGrupoEnter), {}, {}});
    tela.CbxCdFornecedor->setToolTip(QStringLiteral("Pressione * para pesquisar o fornecedor"));
    tela.EdtCdFabricante->setToolTip(QStringLiteral("Pressione * para pesquisar o fabricante"));
    tela.EdtCdGrupo->setToolTip(QStringLiteral("Pressione * para pesquisar o grupo"));
    tela.EdtcdSubGrupo->setToolTip(QStringLiteral("Pressione * para pesquisar o sub grupo"));
    // A new group empties the subgroup at once.
    connect(tela.EdtCdGrupo, &QLineEdit::textChanged, this, [this] {
        tela.EdtcdSubGrupo->clear();
        tela.CmbSubGrupo->clear();
    });

    const auto botao = [this](QPushButton* b, const QString& dica, void (PaginaGeral::*h)()) {
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    botao(tela.BtnFornecedor, QStringLiteral("Pesquisar o Fornecedor"), &PaginaGeral::BtnFornecedorClick);
    botao(tela.BtnFabricante, QStringLiteral("Pesquisar o Fabricante"), &PaginaGeral::BtnFabricanteClick);
    botao(tela.BtnGrupo, QStringLiteral("Pesquisar o Grupo"), &PaginaGeral::BtnGrupoClick);
    botao(tela.BtnSubGrupo, QStringLiteral("Pesquisar o Sub Grupo"), &PaginaGeral::BtnSubGrupoClick);
    // The NCM button hands a "*" to the NCM field, whose look-up it is.
    tela.BtnNCM->setToolTip(QStringLiteral("Pesquisar o NCM"));
    connect(tela.BtnNCM, &QPushButton::clicked, this, zv::guardado(this, [this] {
                tela.EdtMercosul->setFocus();
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
                QApplication::sendEvent(tela.EdtMercosul, &tecla);
            }));

    // Barcodes and references.
    AplicaFiltro(tela.EdtCodFabrica, Filtro::Valor);
    AplicaFiltro(tela.EdtcEAN, Filtro::Valor);
    new TeclasCodigo(tela.EdtcEAN, Acoes{{}, {}, metodo(&PaginaGeral::EdtcEANExit), {}});
    for (QLineEdit* e : {tela.EdtReferencia, tela.EdtCodigoDic})
        new TeclasCodigo(e, Acoes{{}, {}, {}, QStringLiteral("|")});
    tela.EdtReferencia->setValidator(new MaiusculasCodigo(tela.EdtReferencia));
    tela.SgCodigos->setToolTip(QStringLiteral("Códigos adicionais do produto. (tamanho máximo de 20 caracteres)"));

    connect(tela.spdbtnSyncProdutoFilial, &QPushButton::clicked, this,
            zv::guardado(this, [this] { spdbtnSyncProdutoFilialClick(); }));

}

// --- Look-ups by code ---

void PaginaGeral::CbxCdFornecedorEnter()
{
    if (semCodigoDigitado(tela.CbxCdFornecedor, tela.CbxFornecedor))
        return;
    const auto r = fornecedorPorCodigo(tela.db(), codigoDigitado(tela.CbxCdFornecedor->text()));
    mostraNome(tela.CbxFornecedor, r ? r->value(1).toString() : QString());
    tela.Edt_Uf_Forneced->setText(r ? r->value(2).toString() : QString());
    if (!r)
        tela.CbxCdFornecedor->clear();
    // The supplier's state decides which substitution field applies.
    tela.pgPreco->configurarCamposMVA();
}

void PaginaGeral::EdtCdFabricanteEnter()
{
    if (semCodigoDigitado(tela.EdtCdFabricante, tela.CbxFabricante))
        return;
    mostraNomeDoCodigo(fabricantePorCodigo(tela.db(), codigoDigitado(tela.EdtCdFabricante->text())), tela.EdtCdFabricante,
                        tela.CbxFabricante);
}

void PaginaGeral::EdtCdGrupoEnter()
{
    if (semCodigoDigitado(tela.EdtCdGrupo, tela.CbGrupo))
        return;
    mostraNomeDoCodigo(grupoPorCodigo(tela.db(), codigoDigitado(tela.EdtCdGrupo->text())), tela.EdtCdGrupo, tela.CbGrupo);
}

void PaginaGeral::EdtcdSubGrupoEnter()
{
    if (tela.EdtCdGrupo->text().trimmed().isEmpty()) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite o grupo do produto!"), QStringLiteral("Atenção"));
        tela.EdtCdGrupo->setFocus();
        return;
    }
    if (semCodigoDigitado(tela.EdtcdSubGrupo, tela.CmbSubGrupo))
        return;
    mostraNomeDoCodigo(
        subGrupoPorCodigo(tela.db(), codigoDigitado(tela.EdtcdSubGrupo->text()), codigoDigitado(tela.EdtCdGrupo->text())),
        tela.EdtcdSubGrupo, tela.CmbSubGrupo);
}

// --- Look-up dialog ---

namespace {

// Opens the generic look-up for a code edit; a pick fills code and name and focuses the code.
// Giving up keeps both as they were.
bool pesquisaCodigo(QWidget* dono, const QString& tipo, QLineEdit* codigo, QWidget* nome, const QString& cdGrupo = {})
{
    std::optional<DadoConsultado> escolhido;
    {
        zv::SemEnterParaTab semEnter;
        escolhido = ConsultaDados(tipo, dono, cdGrupo);
    }
    if (!escolhido)
        return false;
    codigo->setText(escolhido->codigo);
    mostraNome(nome, escolhido->nome);
    codigo->setFocus();
    return true;
}

} // namespace

void PaginaGeral::BtnFornecedorClick()
{
    // The state comes with the look-up by code.
    if (pesquisaCodigo(&tela, QStringLiteral("Fornecedor"), tela.CbxCdFornecedor, tela.CbxFornecedor))
        CbxCdFornecedorEnter();
}

void PaginaGeral::BtnFabricanteClick()
{
    pesquisaCodigo(&tela, QStringLiteral("Fabricante"), tela.EdtCdFabricante, tela.CbxFabricante);
}

void PaginaGeral::BtnGrupoClick()
{
    pesquisaCodigo(&tela, QStringLiteral("Grupo"), tela.EdtCdGrupo, tela.CbGrupo);
}

void PaginaGeral::BtnSubGrupoClick()
{
    const QString grupo = tela.EdtCdGrupo->text().trimmed();
    if (grupo.isEmpty()) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Digite o grupo do produto!"), QStringLiteral("Atenção"));
        tela.EdtCdGrupo->setFocus();
        return;
    }
    pesquisaCodigo(&tela, QStringLiteral("SubGrupo"), tela.EdtcdSubGrupo, tela.CmbSubGrupo, grupo);
}

// --- Barcodes and additional codes ---

void PaginaGeral::EdtcEANExit()
{
    const QString codigo = tela.EdtcEAN->text();
    if (codigo.trimmed().isEmpty())
        return;
    zv::SemEnterParaTab semEnter;
    ValidadorDocumento validador;
    ValidaDocumento(validador, ValidadorDocumento::GTIN, codigo);
}

// --- Branches ---

void PaginaGeral::spdbtnSyncProdutoFilialClick()
{
    // The kept branches, marked in the dialog; leaving it without confirming gives them back.
    std::optional<QList<TPessoa>> marcadas;
    if (tela.filiaisProduto) {
        QList<TPessoa> lista;
        for (int codigo : *tela.filiaisProduto) {
            TPessoa filial = TNEGPEssoa::getPessoa(codigo);
            filial.setcodigo(codigo); // a code no person has any more stays as it was kept
            lista.append(filial);
        }
        marcadas = lista;
    }
    const std::optional<QList<TPessoa>> escolhidas = TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("C"), marcadas);
    tela.spdbtnSyncProdutoFilial->setFlat(false);
    if (!escolhidas) {
        tela.filiaisProduto.reset();
        return;
    }
    QList<int> codigos;
    bool lojaEscolhida = false;
    for (const TPessoa& filial : *escolhidas) {
        codigos << filial.codigo();
        lojaEscolhida = lojaEscolhida || ehFilialPropria(filial, EstadoLogin().dsCGC);
    }
    tela.filiaisProduto = codigos;
    // The product is active in this store exactly when this store is among the chosen branches.
    tela.CkbAtivosD->setChecked(lojaEscolhida);
}

} // namespace zv::cadprodutos
