/*
 * Gives person registry screens their shared list page, data page and check, save and delete
 * chain, with virtual hooks for what differs by role. CarregaCampos shows the list's current row
 * and keeps a copy of it; dadosDigitados reads the page into one data object and attaches that
 * copy when an existing person is changed. ValidaCampos passes this object through the checks and
 * leaves it in m_dados, which Salva then writes. An empty m_ficha switches the shared chain off
 * and leaves validating, saving and deleting to the base class. The data page's fields must exist
 * before defineFicha, which looks them up by object name.
 */
#include "people/pessoas/TelaPessoa.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/CampoColuna.h"
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/pessoas/LeituraPessoa.h"
#include "domain/pessoas/DAOPessoa.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using zv::cadastros::TDadosCadastroPessoa;
using zv::cadastros::TRespostaPessoa;

TFrmCdPessoa::TFrmCdPessoa(QWidget* parent)
    : TFrmCdParametro(parent)
{
}

void TFrmCdPessoa::ligaLista(const QString& permissao, bool titulosClicaveis)
{
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    defineCampoChave(QStringLiteral("Código"));
    definePermissao(permissao);
    // Tied to the model's reset, so the columns and the count follow a new listing whoever asked
    // for it.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        ajustaColunasLista();
        contaListados();
    });
    if (!titulosClicaveis)
        return;
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            zv::guardado(this, [this](int c) { DBGrid1TitleClick(c); }));
}

void TFrmCdPessoa::poeFiltrosLista(std::initializer_list<QWidget*> filtros, QLabel* listados)
{
    auto* extras = new QHBoxLayout;
    for (QWidget* f : filtros)
        extras->addWidget(f);
    // The stretch takes the spare width and keeps the filters together at the left.
    extras->addStretch(1);
    if (auto* pagina = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) {
        // Index 1 puts the filters right after the layout's first item; the count goes to its end,
        // below what is already there.
        pagina->insertLayout(1, extras);
        if (listados)
            pagina->addWidget(listados);
    }
}

void TFrmCdPessoa::criaListados(const QString& prefixo)
{
    m_prefixoListados = prefixo;
    // Shows a count of 0 until the first listing resets the model.
    LblListados = zv::cadastros::rotuloListados(TBSheetMdCadastroConsulta, prefixo + QLatin1Char('0'));
}

void TFrmCdPessoa::contaListados()
{
    // A screen that sets LblListados itself, without criaListados, has an empty prefix and keeps
    // its own text.
    if (LblListados && !m_prefixoListados.isEmpty())
        LblListados->setText(m_prefixoListados + QString::number(ADOQryConsulta->rowCount()));
}

void TFrmCdPessoa::DBGrid1TitleClick(int coluna) { Q_UNUSED(coluna); }

void TFrmCdPessoa::FormActivate()
{
    // The current page decides what an activation refreshes: the search on the list page,
    // otherwise the phones.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        ativaLista();
        return;
    }
    // Back from the phone registry: its phones again.
    recarregaTelefones();
}

void TFrmCdPessoa::BtnMdNovoClick()
{
    TFrmCdParametro::BtnMdNovoClick();
    // The base class call decides whether an insert really starts; if Status is not Novo
    // afterwards, the focus stays where it is.
    if (Status == Novo)
        EdtNome->setFocus();
}

void TFrmCdPessoa::ativaLista()
{
    edtConsulta->setFocus();
    // Signals are left on here, unlike in listaTudo, so a changed text reaches whatever listens to
    // the field. A line edit that already holds "%" emits no textChanged.
    edtConsulta->setText(QStringLiteral("%"));
    edtConsulta->selectAll();
}

void TFrmCdPessoa::listaTudo()
{
    {
        // The blocker ends with this inner block: the text change stays silent, AtualizaConsulta
        // below does the one listing, and later typing signals again.
        const QSignalBlocker s(edtConsulta);
        edtConsulta->setText(QStringLiteral("%"));
    }
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCdPessoa::TBSheetMdCadastroConsultaEnter()
{
    TFrmCdParametro::TBSheetMdCadastroConsultaEnter();
    // Comes after the base class handler, so that what the handler does to the button cannot undo
    // it.
    if (m_imprimeLista)
        BtnMdImprimir->setEnabled(true);
}

// --- State and city ---

void TFrmCdPessoa::ligaCidades()
{
    // Needs the three fields already created, and must come before the refresh of the city list
    // below, which uses m_cidades.
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    // A state registered in another window shows when the user comes back.
    registraListaAuxiliar(CbxEstado, [this] { preencheEstados(); });
    registraListaAuxiliar(CbxCidade, [this] { m_cidades->atualiza(); });
}

void TFrmCdPessoa::preencheEstados(bool nenhum)
{
    // Clearing and refilling change the current index. Without the blocker those changes would
    // look like a newly chosen state and could empty the city.
    const QSignalBlocker s(CbxEstado);
    CbxEstado->clear();
    CbxEstado->addItems(zv::cadastros::leitura::estados(db()));
    // Adding items to an empty combo box selects the first one, so "none" has to be set after the
    // refill.
    if (nenhum)
        CbxEstado->setCurrentIndex(-1);
}

// --- Phones ---

void TFrmCdPessoa::SBtnTelefoneClick()
{
    // The code and the name are handed over through static calls, so both must come before the
    // window opens.
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

void TFrmCdPessoa::travaTelefones(bool habilita)
{
    // `habilita` speaks of the data page, so it is negated here: true, while editing, disables the
    // phone fields, and false, while browsing, enables them for choosing but not for typing.
    CbxTelefone->setEnabled(!habilita);
    CbxTelefone->setEditable(false);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        if (!e)
            continue;
        e->setEnabled(!habilita);
        e->setReadOnly(true);
    }
    SBtnTelefone->setEnabled(!habilita);
}

void TFrmCdPessoa::liberaPrimeiroTelefone()
{
    CbxTelefone->clear();
    CbxTelefone->setEnabled(true);
    CbxTelefone->setEditable(true);
    // Follows setEditable(true) because a combo box has a line edit only while it is editable.
    limitaAColuna(CbxTelefone, QStringLiteral("Telefone"), QStringLiteral("nmTelefone"));
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        if (!e)
            continue;
        e->setEnabled(true);
        e->setReadOnly(false);
    }
}

void TFrmCdPessoa::mostraTelefoneEscolhido()
{
    if (Status == Novo)
        return; // a new person's first phone is typed, not chosen
    zv::cadastros::mostraTelefone(CbxTelefone, EdtRamal, EdtTipoTel, CbxTelefone->currentIndex());
}

void TFrmCdPessoa::recarregaTelefones()
{
    // The person is taken from the list's current row, not from the code field on the page.
    if (!editando())
        zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, valorAtual(QStringLiteral("Código")));
}

// --- What the save reads ---

zv::cadastros::TEnderecoPessoa TFrmCdPessoa::enderecoDigitado(QLineEdit* numero, bool aparaCidade) const
{
    const QString cidade = aparaCidade ? CbxCidade->currentText().trimmed() : CbxCidade->currentText();
    // The values are positional and must keep the member order of TEnderecoPessoa. Apart from
    // `numero`, the fields read here must exist; a screen lacking one has to override
    // enderecoDaPagina.
    return {EdtEndereco->text(), numero ? numero->text() : QString(), EdtComplemento->text(), SoDigitos(EdtCep->text()),
            EdtBairro->text(),   cidade,                               EdtCdMunicipio->text(), CbxEstado->currentText()};
}

bool TFrmCdPessoa::cidadeDaLista(bool aparaCidade) const
{
    // Must treat the city as enderecoDigitado does, or the flag would describe another text than
    // the one saved. An empty city never counts as one of the list's.
    const QString cidade = aparaCidade ? CbxCidade->currentText().trimmed() : CbxCidade->currentText();
    return !cidade.isEmpty() && entradaDeNome(CbxCidade, cidade) >= 0;
}

zv::cadastros::TTelefonePessoa TFrmCdPessoa::telefoneDigitado() const
{
    // Needs CbxTelefone and EdtRamal; only the kind is optional and is then left empty.
    return {CbxTelefone->currentText(), EdtRamal->text(), EdtTipoTel ? EdtTipoTel->text() : QString()};
}

bool TFrmCdPessoa::enderecoDoCep(const std::function<void(const QString&, TEnderecoCEP&)>& busca, TEnderecoCEP& endereco)
{
    const QString cep = SoDigitos(EdtCep->text());
    // No connection or no CEP ends quietly; the message further down is kept for a look-up that
    // was really made.
    if (!InternetConectada() || cep.isEmpty())
        return false;
    busca(cep, endereco);
    // The district is the sign of a hit: an address that comes back without one counts as not
    // found.
    if (!endereco.bairro.isEmpty())
        return true;
    EdtCep->setFocus();
    zv::mensagens().informa(QStringLiteral("CEP não encontrado."));
    return false;
}

void TFrmCdPessoa::ligaNaoContribuinte(QCheckBox* naoContribuinte)
{
    connect(MskInscricao, &QLineEdit::textChanged, this, [this, naoContribuinte] {
        // This only unlocks the box; it is never locked again here when the registration is
        // emptied.
        if (m_preenchendo && editando())
            naoContribuinte->setEnabled(true);
    });
}

// --- Showing a row, the list, failures ---

QWidget* TFrmCdPessoa::campoFicha(const char* objeto) const
{
    // Null when the page has no field of that name. The qobject_casts in carregaFicha and
    // dadosDigitados turn a null into "skip it" or an empty text.
    return TBSheetMdCadastroDados->findChild<QWidget*>(QString::fromLatin1(objeto));
}

bool TFrmCdPessoa::colunaOrdenavel(int coluna)
{
    // Compares the query's column name, so a changed title in the grid does not matter.
    if (ADOQryConsulta->record().fieldName(coluna).compare(QStringLiteral("dsMemo"), Qt::CaseInsensitive) != 0)
        return true;
    zv::mensagens().informa(QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra "
                                           "coluna com tipo diferente !"));
    return false;
}

bool TFrmCdPessoa::releListaEmEdicao()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta || !editando())
        return false;
    AtualizaConsulta();
    return true;
}

void TFrmCdPessoa::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    // The text depends on the operation, not on the exception. Status must therefore still hold
    // the mode of the failed write: Novo gives the insert's message, any other mode the change's.
    if (exclusao)
        zv::mensagens().erro(falhaExclusao());
    else if (Status == Novo)
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().erro(QStringLiteral("Não foi possivel alterar os dados!"));
}

// --- The field table and the save chain ---

void TFrmCdPessoa::defineFicha(zv::cadastros::TFicha ficha)
{
    m_ficha = std::move(ficha);
    // `regras` is a set of bits, so a field may carry other rules beside Obrigatorio.
    for (const auto& c : m_ficha)
        if (c.regras & zv::cadastros::Obrigatorio)
            MarcaObrigatorio(campoFicha(c.objeto));
}

QString TFrmCdPessoa::especieCarregada() const { return valorAtual(QStringLiteral("Existir")).toString(); }

void TFrmCdPessoa::carregaFicha()
{
    const auto t = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)).toString(); };
    const QVariant codigo = valorAtual(QStringLiteral("Código"));
    const QString existir = especieCarregada();
    // Only an exact "F" is a natural person; any other value, an empty one included, reads the
    // legal row.
    const bool fisica = existir == QLatin1String("F");
    EdtCodigo->setText(codigo.toString());
    // Emptied first because only one of the two rows is read below; otherwise the other would
    // still hold the data of the person shown before.
    m_linhas = {};
    if (fisica)
        m_linhas.fisica = zv::cadastros::leitura::fisica(db(), codigo);
    else
        m_linhas.juridica = zv::cadastros::leitura::juridica(db(), codigo);
    // The table's loader decides which text goes to which object name; this callback only writes
    // it, and skips a name that is neither a line edit nor a plain text edit.
    zv::cadastros::ficha::carrega(m_ficha, t, existir, m_linhas, [this](const char* objeto, const QString& texto) {
        QWidget* w = campoFicha(objeto);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(texto);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(texto);
    });
}

void TFrmCdPessoa::CarregaCampos()
{
    mostraRegistro();
    // Dropped before the test for a current record, so an empty list cannot leave the copy or the
    // reason of the person shown earlier.
    m_copia.reset();
    m_motivoSemCopia.clear();
    if (!temRegistroAtual())
        return;
    try {
        // Taken after mostraRegistro has filled the page, since it is read back from the fields. A
        // screen without a table gives none, and then no copy is kept.
        if (const auto mostrado = copiaDaPagina()) {
            m_copia = zv::cadastros::TCopiaCarregadaPessoa{
                TDAOPessoa::leCopia(db(), valorAtual(QStringLiteral("Código")).toInt(), *mostrado), *mostrado};
            // What the page shows otherwise than stored — a default for a column stored empty (a
            // contract's dates), the municipality code of the city shown — is saved with the
            // record's next change as if the user had typed it: it counts as loaded as stored.
            const auto comoGravado = [](std::optional<zv::db::Colunas>& mostrado, const std::optional<zv::db::Colunas>& lido) {
                // A block missing on either side has nothing to align.
                if (!mostrado || !lido)
                    return;
                // insert replaces the shown value. A date stored null but shown as today becomes
                // null in `mostrado` too; a municipality code stored as "100" and shown as "200"
                // becomes "100". Any other column with a stored value keeps what the page shows.
                for (auto it = lido->cbegin(); it != lido->cend(); ++it)
                    if (it.value().isNull() || it.key() == QLatin1String("cdMunicipio"))
                        mostrado->insert(it.key(), it.value());
            };
            // In `mostrado` the person's columns are not optional as the other blocks are, so they
            // pass through an optional to use the same lambda. It never empties its argument,
            // which makes the dereference below valid.
            std::optional<zv::db::Colunas> pessoa = m_copia->mostrado.pessoa;
            comoGravado(pessoa, m_copia->lido.pessoa);
            m_copia->mostrado.pessoa = *pessoa;
            comoGravado(m_copia->mostrado.documentos, m_copia->lido.documentos);
            comoGravado(m_copia->mostrado.endereco, m_copia->lido.endereco);
            comoGravado(m_copia->mostrado.linhaPapel, m_copia->lido.linhaPapel);
        }
    } catch (const std::exception& e) {
        // A stored value the page's copy cannot take (a negative rate …): no copy, so a change of
        // this person is refused, naming why, rather than saved against what is stored at the save.
        m_copia.reset();
        // dadosDigitados hands this reason on with the data of a change, in place of the missing
        // copy.
        m_motivoSemCopia = zv::mensagemDe(e);
        RegistraErro(QString::fromLatin1(metaObject()->className()) + QStringLiteral(".CarregaCampos"), zv::detalheDe(e));
    }
}

std::optional<zv::cadastros::TCopiaPessoa> TFrmCdPessoa::copiaDaPagina() const
{
    if (m_ficha.empty())
        return std::nullopt;
    // Reads the page the same way as the save does, so an untouched field gives the same value
    // both times. The temporary data object lives until copiaGravada has returned its result by
    // value.
    return copiaGravada(*dadosDigitados());
}

zv::cadastros::TCopiaPessoa TFrmCdPessoa::copiaGravada(const TDadosCadastroPessoa& d) const
{
    Q_UNUSED(d);
    return {};
}

void TFrmCdPessoa::mostraRegistro()
{
    if (m_ficha.empty())
        return;
    const auto t = [this](const char* campo) { return valorAtual(QString::fromUtf8(campo)).toString(); };
    const QVariant codigo = valorAtual(QStringLiteral("Código"));
    carregaFicha();
    // A screen without the registration date, the municipality list or the kind's choice shows
    // the rest of its block in carregaProprios.
    if (DtCadastro)
        DtCadastro->setDate(zv::db::momentoDe(valorAtual(QStringLiteral("dtCadastro"))).date());
    if (m_cidades)
        m_cidades->mostra(t("Estado"), t("Cidade"));
    // Item 0 is natural and 1 is legal; dadosDigitados maps them back to "F" and "J", so the two
    // places must change together.
    if (RgPessoaD)
        RgPessoaD->setItemIndex(especieCarregada() == QLatin1String("F") ? 0 : 1);
    // CkbAtivosD has no null test, here or in novaPessoa and dadosDigitados: every screen with a
    // table must create it. Anything but "S" shows as inactive.
    CkbAtivosD->setChecked(t("dsAtivo") == QLatin1String("S"));
    carregaProprios();
    zv::cadastros::carregaTelefones(CbxTelefone, EdtRamal, EdtTipoTel, codigo);
}

void TFrmCdPessoa::LimpaCampos()
{
    TFrmCdParametro::LimpaCampos();
    if (CbxTelefone)
        CbxTelefone->clear();
}

void TFrmCdPessoa::HabilitaCampos(bool habilita)
{
    // Enabling the page locks the phones again, so novaPessoa has to run after this call for the
    // first phone to stay open for typing.
    TFrmCdParametro::HabilitaCampos(habilita);
    if (m_ficha.empty())
        return;
    // A new person's first phone is typed here: novaPessoa unlocks it.
    travaTelefones(habilita);
    if (RgPessoaD)
        RgPessoaD->setEnabled(habilita);
}

void TFrmCdPessoa::novaPessoa(int especie)
{
    CkbAtivosD->setChecked(true);
    // The box is locked after being ticked, so a new person is saved as active.
    CkbAtivosD->setEnabled(false);
    if (m_telefoneNaInclusao)
        liberaPrimeiroTelefone();
    if (RgPessoaD)
        RgPessoaD->setItemIndex(especie);
    // Only a proposal: grava receives the data by reference and may change the code, and Salva
    // then writes the resulting one to this field.
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    if (DtCadastro)
        DtCadastro->setDate(zv::cadastros::hojeEstacao());
    // A new person's birth date starts at the workstation's date; emptied by the user, it is saved
    // as none.
    if (MskNascimento)
        MskNascimento->setText(zv::cadastros::hojeEstacao().toString(QStringLiteral("dd/MM/yyyy")));
}

std::unique_ptr<TDadosCadastroPessoa> TFrmCdPessoa::novosDados() const
{
    // A role with its own data overrides this with its derived type. The hooks get it as the base
    // type, so they may cast it back only to what this method created.
    return std::make_unique<TDadosCadastroPessoa>();
}

zv::cadastros::TEnderecoPessoa TFrmCdPessoa::enderecoDaPagina() const
{
    return enderecoDigitado(EdtNumero, m_cidadeAparada);
}

std::unique_ptr<TDadosCadastroPessoa> TFrmCdPessoa::dadosDigitados() const
{
    std::unique_ptr<TDadosCadastroPessoa> dados = novosDados();
    TDadosCadastroPessoa& d = *dados;
    d.novo = Status == Novo;
    // An empty or non-numeric code becomes 0.
    d.cdPessoa = EdtCodigo->text().toInt();
    // A screen without the kind's choice gives it in leProprios.
    const int especie = RgPessoaD ? RgPessoaD->ItemIndex() : -1;
    // Item 0 gives "F", 1 gives "J", and no choice (-1) an empty kind, which leProprios may still
    // fill.
    d.pessoa.Existir = especie == 0 ? QStringLiteral("F") : especie == 1 ? QStringLiteral("J") : QString();
    // Without the registration date field a new person is registered today.
    d.pessoa.dtCadastro = DtCadastro ? DtCadastro->date() : zv::cadastros::hojeEstacao();
    d.pessoa.ativo = CkbAtivosD->isChecked();
    d.endereco = enderecoDaPagina();
    // The opposite way of carregaFicha: the table asks for each text by object name, and a field
    // the page lacks reads as empty.
    zv::cadastros::ficha::le(m_ficha, d, [this](const char* objeto) {
        QWidget* w = campoFicha(objeto);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->toPlainText();
        return QString();
    });
    d.cidadeSelecionada = CbxCidade && cidadeDaLista(m_cidadeAparada);
    if (d.novo && m_telefoneNaInclusao)
        d.telefone = telefoneDigitado();
    // Only a change is saved against the record as loaded; a new person carries no copy, whatever
    // m_copia still holds.
    if (!d.novo) {
        d.carregada = m_copia;
        d.motivoSemCopia = m_motivoSemCopia;
    }
    // Last, so the role can replace what the shared block has set above.
    leProprios(d);
    return dados;
}

TRespostaPessoa TFrmCdPessoa::verificaPapel(TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    // An empty answer has the type Ok, so a hook that is not overridden lets the chain go on.
    return {};
}

bool TFrmCdPessoa::confereObrigatorios(const TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    // With m_obrigatoriosNoPapel set, the base class check is not even called.
    return m_obrigatoriosNoPapel || TFrmCdParametro::ValidaCampos();
}

std::optional<QString> TFrmCdPessoa::perguntaDuplicidade(const TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    return std::nullopt;
}

void TFrmCdPessoa::aposPerguntaDuplicidade(bool segue)
{
    if (!segue)
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    EdtNome->setFocus();
}

void TFrmCdPessoa::restauraDocumento(TDadosCadastroPessoa& d)
{
    // cnpjAntes must be filled before the SPED question, and guardaSped cannot do it because it
    // gets the data as const. Both places are written: `d` is what Salva stores, the field is what
    // the user sees.
    d.juridica.CGC = d.cnpjAntes;
    MskCgc->setText(d.juridica.CGC);
}

TRespostaPessoa TFrmCdPessoa::verificaFinal(TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    return {};
}

TRespostaPessoa TFrmCdPessoa::recusaDuplicidade(const TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    return {};
}

zv::cadastros::pessoas::TGuardaSped TFrmCdPessoa::guardaSped(const TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    return {};
}

TRespostaPessoa TFrmCdPessoa::grava(TDadosCadastroPessoa& d)
{
    Q_UNUSED(d);
    // Answers Ok without writing anything, so Salva would report success on a screen with a table
    // that does not override this.
    return {};
}

TRespostaPessoa TFrmCdPessoa::excluiPapel(int codigo)
{
    Q_UNUSED(codigo);
    // Same rule as for grava: the default answers Ok and deletes nothing.
    return {};
}

bool TFrmCdPessoa::ValidaCampos()
{
    if (m_ficha.empty())
        return TFrmCdParametro::ValidaCampos();
    // The page is read once. All the hooks share this object, so what verificaPapel or
    // verificaFinal changes in it reaches the save, while an edit of the fields alone would not.
    std::unique_ptr<TDadosCadastroPessoa> d = dadosDigitados();
    // Together with its mirror after verificaPapel, m_obrigatoriosPrimeiro makes the required
    // check run exactly once, on one side or the other.
    if (m_obrigatoriosPrimeiro && !confereObrigatorios(*d))
        return false;
    if (const auto r = verificaPapel(*d); !r.ok()) {
        // A city matching no municipality leaves its code empty.
        if (d->endereco.cdMunicipio.isEmpty() && EdtCdMunicipio)
            EdtCdMunicipio->clear();
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    if (!m_obrigatoriosPrimeiro && !confereObrigatorios(*d))
        return false;
    if (const auto pergunta = perguntaDuplicidade(*d)) {
        // Stays in force to the end of this block, so it covers aposPerguntaDuplicidade as well as
        // the question.
        zv::SemEnterParaTab sem;
        const bool segue = zv::mensagens().perguntaPadrao(*pergunta, zv::Mensagens::Botao::Nao);
        aposPerguntaDuplicidade(segue);
        if (!segue)
            return false;
    }
    if (const auto r = recusaDuplicidade(*d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    // An empty warning means nothing to guard. Otherwise the warning is shown, and then a refusal
    // stops the save, a question answered Yes restores the old CNPJ, and a No goes on with the new
    // one.
    if (const auto guarda = guardaSped(*d); !guarda.aviso.isEmpty()) {
        zv::SemEnterParaTab sem;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, guarda.aviso, QStringLiteral("Atenção"));
        if (guarda.recusada)
            return false;
        if (!guarda.pergunta.isEmpty() && zv::mensagens().pergunta(guarda.pergunta, QStringLiteral("Confirmação")))
            restauraDocumento(*d);
    }
    if (const auto r = verificaFinal(*d); !r.ok()) {
        zv::cadastros::mostraResposta(*this, r);
        return false;
    }
    // Handed over only when every check has passed; Salva relies on a successful ValidaCampos just
    // before it.
    m_dados = std::move(d);
    return true;
}

QVariant TFrmCdPessoa::Salva()
{
    if (m_ficha.empty() || !m_dados)
        return TFrmCdParametro::Salva();
    TDadosCadastroPessoa& d = *m_dados;
    const TRespostaPessoa r = grava(d);
    // Only a failed write can end the edit, and only on a screen whose falhaEncerraEdicao says so.
    const bool encerra = !r.ok() && falhaEncerraEdicao();
    // The code given (or tried) stays in the field while the screen keeps editing.
    if (!encerra)
        EdtCodigo->setText(QString::number(d.cdPessoa));
    zv::cadastros::mostraResposta(*this, r);
    // The caller gets the code on success and an invalid QVariant on failure.
    if (r.ok())
        return d.cdPessoa;
    if (encerra) {
        // Browse mode on the list's row, the list read again.
        TrataBotoesPadrao(this, Padrao);
        // Set before the list is read again, so whatever the listing triggers finds the screen
        // browsing and no longer editing.
        Status = Padrao;
        HabilitaCampos(false);
        AtualizaConsulta();
    }
    // Otherwise a failure keeps the screen editing with everything typed.
    return {};
}

std::optional<TRespostaPessoa> TFrmCdPessoa::excluiSeAinda(const std::function<TRespostaPessoa()>& exclui)
{
    try {
        // Only CopiaVencida is handled here; any other exception goes on to the caller.
        return exclui();
    } catch (const zv::db::CopiaVencida& e) {
        // Already gone: said so, and the list shows what is stored.
        zv::mensagens().avisa(zv::mensagemDe(e));
        AtualizaConsulta();
        // No value means the user has already been told, unlike a refusal, which comes back as an
        // answer still to be shown.
        return std::nullopt;
    }
}

bool TFrmCdPessoa::Exclui()
{
    if (m_ficha.empty())
        return TFrmCdParametro::Exclui();
    // Asked before the question, so the user does not confirm a delete that cannot happen.
    if (!podeExcluir(valorAtual(QStringLiteral("Código")).toInt()))
        return false;
    if (!zv::mensagens().perguntaPadrao(perguntaExclusao(), zv::Mensagens::Botao::Nao))
        return false;
    const auto resposta = excluiSeAinda([this] { return excluiPapel(valorAtual(QStringLiteral("Código")).toInt()); });
    // The person was already gone: no further message, and aposExclusao is not called.
    if (!resposta)
        return false;
    const TRespostaPessoa& r = *resposta;
    zv::cadastros::mostraResposta(*this, r);
    // Runs after a refused delete too, with false, so an override must look at `ok`.
    aposExclusao(r.ok());
    return r.ok();
}

#include "moc_TelaPessoa.cpp"
