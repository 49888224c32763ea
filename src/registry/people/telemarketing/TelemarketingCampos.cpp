// The telemarketing screen's rules while typing: the list's filters, the customer by code or
// name, the "*" search, the phones, open orders and last purchase, and the call date check.
#include "people/telemarketing/Telemarketing.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>

namespace {

// Shows the progress bar while the customer's data is read.
class Lendo {
public:
    explicit Lendo(QProgressBar* barra) : m_barra(barra) { m_barra->setVisible(true); }
    // Being a destructor, this also hides the bar on an early return or when a read throws, so it
    // cannot stay visible after the work has stopped.
    ~Lendo() { m_barra->setVisible(false); }

private:
    QProgressBar* m_barra;
};

} // namespace

void TFrmTelemaketing::ligaRegrasCampos()
{
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // A filter signal that arrives while m_criado is false is dropped, so filling the filters
    // beforehand does not query the list.
    const auto lista = [this] {
        if (m_criado)
            AtualizaConsulta();
    };
    // A combo reports index -1 when it is emptied or loses its selection; the customer type skips
    // that case, while the employee filter below refreshes on it too.
    connect(CbxTipoCliente, &QComboBox::currentIndexChanged, this, guardado([this, lista](int i) {
                if (i >= 0)
                    lista();
            }));
    connect(CbxFuncionario, &QComboBox::currentIndexChanged, this, guardado(lista));
    connect(dtInicial, &QDateEdit::dateChanged, this, guardado(lista));
    connect(dtFinal, &QDateEdit::dateChanged, this, guardado(lista));
    connect(RgAtivos, &TGrupoOpcoes::clicado, this, guardado(lista));
    connect(RgSituacao1, &TGrupoOpcoes::clicado, this, guardado([this] { RgSituacao1Click(); }));

    AplicaFiltro(EdtCodigo, Filtro::SoDigito);
    // Installed after the digit filter, so "*" reaches the search before the filter drops it.
    EdtCodigo->installEventFilter(this);
    // A QLineEdit with an input mask does not emit editingFinished while the mask is incomplete,
    // so the date check hangs on the focus event, which a half-typed date also raises.
    EdtDataChegada->installEventFilter(this);
    connect(EdtCodigo, &QLineEdit::textChanged, this, guardado([this] { EdtCodigoChange(); }));
    connect(EdtCodigo, &QLineEdit::editingFinished, this, guardado([this] { EdtCodigoExit(); }));
    connect(CbxCliente, &QComboBox::currentIndexChanged, this, guardado([this] { CbxClienteChange(); }));
    // A name typed over the chosen customer undoes the choice and his code (the typed text stays): the
    // contact is saved only for a customer the screen shows.
    desfazEscolhaAoDigitar(CbxCliente, [this] {
        // With the flag up, clear() does not set off EdtCodigoChange, which would overwrite the
        // name being typed.
        QScopedValueRollback<bool> carregando(m_carregando, true);
        EdtCodigo->clear();
        limpaCliente();
    });
    connect(CkbPedidos, &QCheckBox::toggled, this, guardado([this] { CkbPedidosClick(); }));
    connect(CkbUltimaCompra, &QCheckBox::toggled, this, guardado([this] { CkbUltimaCompraClick(); }));
    zv::cadastros::enterNoMemo(Memo);
}

bool TFrmTelemaketing::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtCodigo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        zv::protege(this, [this] { EdtCodigoAsterisco(); });
        // Returning true swallows the key, so "*" never lands in the code field.
        return true;
    }
    // A field that is disabled while it holds the focus also gets FocusOut; the isEnabled test
    // spares it the date check. The event still goes on to the base class.
    if (alvo == EdtDataChegada && e->type() == QEvent::FocusOut && EdtDataChegada->isEnabled())
        zv::protege(this, [this] { EdtDataChegadaExit(); });
    return TFrmCdParametro::eventFilter(alvo, e);
}

// Looks the name up at each change of the text: typing 120 asks for 1, 12 and 120 in turn. A code
// without a person blanks the name, and EdtCodigoExit relies on that to drop the code when the
// field is left. The flag keeps the code and name handlers from answering each other.
void TFrmTelemaketing::EdtCodigoChange()
{
    if (m_carregando)
        return;
    QScopedValueRollback<bool> carregando(m_carregando, true);
    const TPessoa p = TNEGPEssoa::getPessoa(codigoCliente());
    CbxCliente->setEditText(p.codigo() > 0 ? p.nome() : QString());
}

void TFrmTelemaketing::EdtCodigoExit()
{
    if (CbxCliente->currentText().isEmpty())
        EdtCodigo->clear();
}

void TFrmTelemaketing::EdtCodigoAsterisco()
{
    // buscaPessoa() hands back the search and the second pair of parentheses runs it. An empty
    // result leaves code and name as they were.
    const std::optional<TPessoa> p = buscaPessoa()();
    if (!p)
        return;
    {
        QScopedValueRollback<bool> carregando(m_carregando, true);
        CbxCliente->setEditText(p->nome());
        EdtCodigo->setText(QString::number(p->codigo()));
    }
    // The whole code is selected, so the next digit typed replaces it.
    EdtCodigo->selectAll();
}

// Empties the details of the previous customer but leaves code, name, active mark and salesman to
// the caller.
void TFrmTelemaketing::limpaCliente()
{
    LimpaGrid(StGridOrcamento);
    LimpaGrid(SgTelefone);
    LblTotal->setText(QStringLiteral("0"));
    MskData->clear();
    MskClienteDesde->clear();
    MskAlteracao->clear();
    // Unticking the boxes would run their click handlers, which would only clear the same fields
    // again; the blockers avoid that.
    QSignalBlocker b1(CkbPedidos), b2(CkbUltimaCompra);
    CkbPedidos->setChecked(false);
    CkbUltimaCompra->setChecked(false);
}

void TFrmTelemaketing::CbxClienteChange()
{
    if (m_carregando)
        return;
    QScopedValueRollback<bool> carregando(m_carregando, true);
    limpaCliente();
    const int i = CbxCliente->currentIndex();
    if (i < 0 || i >= m_clientes.size())
        return;
    // The combo's index is used directly as a position in m_clientes, so both must keep the same
    // order.
    const auto& c = m_clientes[i];
    EdtCodigo->setText(QString::number(c.codigo));
    MskClienteDesde->setText(zv::cadastros::textoDaData(c.cadastro));
    CkbAtivo->setChecked(c.ativo == QLatin1String("S"));
    // Stops at the first item whose code equals the salesman's; if none does, -1 leaves the combo
    // without a selection.
    int funcionario = -1;
    for (int k = 0; k < CbxfuncDados->count() && funcionario < 0; ++k)
        if (codigoItem(CbxfuncDados->itemText(k)) == QVariant(c.vendedor))
            funcionario = k;
    CbxfuncDados->setCurrentIndex(funcionario);
    // Must follow the setText above, because the phones are read by the code in EdtCodigo.
    carregaTelefones();
}

void TFrmTelemaketing::carregaTelefones()
{
    LimpaGrid(SgTelefone);
    if (EdtCodigo->text().trimmed().isEmpty())
        return;
    Lendo lendo(PbLeitura);
    const auto telefones = zv::cadastros::telefonesContato(codigoCliente());
    if (telefones.isEmpty())
        return;
    // Cells are given as column, then row, with data from row 1 on: three phones need a count of 4
    // and fill rows 1 to 3.
    DefineLinhasGrid(SgTelefone, int(telefones.size()) + 1);
    for (int i = 0; i < telefones.size(); ++i) {
        DefineCelulaGrid(SgTelefone, 0, i + 1, telefones[i].numero);
        DefineCelulaGrid(SgTelefone, 1, i + 1, telefones[i].ramal);
        DefineCelulaGrid(SgTelefone, 2, i + 1, telefones[i].tipo);
    }
}

void TFrmTelemaketing::CkbPedidosClick()
{
    // Cleared before the box is tested, so unticking it empties the grid and the total as well.
    LimpaGrid(StGridOrcamento);
    LblTotal->setText(QStringLiteral("0"));
    if (!CkbPedidos->isChecked() || CbxCliente->currentText().isEmpty() || EdtCodigo->text().trimmed().isEmpty())
        return;
    Lendo lendo(PbLeitura);
    const auto pedidos = zv::cadastros::pedidosEmAberto(codigoCliente());
    LblTotal->setText(QString::number(pedidos.size()));
    if (pedidos.isEmpty())
        return;
    DefineLinhasGrid(StGridOrcamento, int(pedidos.size()) + 1);
    for (int i = 0; i < pedidos.size(); ++i) {
        DefineCelulaGrid(StGridOrcamento, 0, i + 1, QString::number(pedidos[i].nrOrcamento));
        DefineCelulaGrid(StGridOrcamento, 1, i + 1, zv::cadastros::textoDaData(pedidos[i].emissao));
    }
}

void TFrmTelemaketing::CkbUltimaCompraClick()
{
    MskData->clear();
    if (!CkbUltimaCompra->isChecked() || CbxCliente->currentText().isEmpty() || EdtCodigo->text().trimmed().isEmpty())
        return;
    Lendo lendo(PbLeitura);
    MskData->setText(zv::cadastros::textoDaData(zv::cadastros::ultimaCompra(codigoCliente())));
}

// Returns whether the date was accepted, so a caller can stop on false.
bool TFrmTelemaketing::EdtDataChegadaExit()
{
    bool valida = true;
    dataLigacao(&valida);
    if (valida)
        return true;
    zv::mensagens().informa(QStringLiteral("Data inválida!"));
    // The focus is still moving when this runs, so the field takes it back only once the event
    // loop is reached again. Naming the field as context cancels the call if it is destroyed
    // first.
    QTimer::singleShot(0, EdtDataChegada, [this] { EdtDataChegada->setFocus(); });
    return false;
}
