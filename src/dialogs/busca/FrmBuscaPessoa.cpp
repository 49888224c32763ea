/*
 * Builds a search over people of the chosen kinds and returns the picked person through the
 * caller's optional. The constructor sets the opening mode, text and active filter; MontaConsulta
 * then turns mode, text and status into one statement with bound values. A pick goes through
 * podeEscolher, which reads the person again and keeps it in m_lida, and Escolhe hands that copy
 * over. InativarCliente changes the current row's person and searches again, with podeInativar
 * deciding beforehand whether the command applies.
 */
#include "dialogs/busca/FrmBuscaPessoa.h"

#include "dialogs/busca/ConsultasBusca.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FuncoesTexto.h"

#include <QRegularExpression>
#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTableView>
#include <iterator>

namespace {

// The values are positions: they must keep the order of the labels in opcoesPessoa, and the
// constructor also uses them as item numbers of RGConsulta.
enum Modo { ModoCodigo, ModoNome, ModoTelefone, ModoCpfCnpj };
constexpr int ColunaCpf = 6; // in the statement, not shown

TFormBusca::Opcoes opcoesPessoa()
{
    TFormBusca::Opcoes o;
    o.titulo = QStringLiteral("Pesquisar");
    o.modos = {QStringLiteral("F1 - Código"), QStringLiteral("F2 - Nome"), QStringLiteral("F3 - Telefone"),
               QStringLiteral("F4 - CPF / CNPJ")};
    o.modoInicial = ModoNome;
    o.modosCodigo = {ModoCodigo};
    o.situacao = true;
    o.tamanhoTexto = 0;
    o.modosEmGrupo = true;
    return o;
}

// Adds the action to the dialog as well as to the menu. The dialog's copy of the list is what
// keeps the shortcut alive while the menu is closed, and the context lets it work when a child
// such as the filter box has the focus.
QAction* acao(QWidget* dono, QMenu* menu, const char* nome, const QString& texto, const QKeySequence& tecla = {})
{
    auto* a = new QAction(texto, dono);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dono->addAction(a);
    menu->addAction(a);
    return a;
}

} // namespace

TFormBuscaPessoa::TFormBuscaPessoa(QWidget* pai, const TTiposPessoas& tipoPessoas, const QString& telefone,
                                   std::optional<TPessoa>& pessoa, bool desabilitarAtivos, const QString& filtroInicial,
                                   int cdOperador)
    : TFormBusca(pai, opcoesPessoa())
    , m_tipos(tipoPessoas)
    , m_telefone(telefone)
    , m_pessoa(pessoa)
    , m_desabilitarAtivos(desabilitarAtivos)
    , m_filtroInicial(filtroInicial)
    , m_cdOperador(cdOperador)
{
    setObjectName(QStringLiteral("FormBuscaPessoa"));
    m_pessoa.reset();
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    resize(760, 460);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MiFechar = acao(this, PopupMenu1, "MiFechar", QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape));
    MiCodigo = acao(this, PopupMenu1, "MiCodigo", QStringLiteral("Código"), QKeySequence(Qt::Key_F1));
    MiNome = acao(this, PopupMenu1, "MiNome", QStringLiteral("Nome"), QKeySequence(Qt::Key_F2));
    MiTelefone = acao(this, PopupMenu1, "MiTelefone", QStringLiteral("Telefone"), QKeySequence(Qt::Key_F3));
    MiCpfCnpj = acao(this, PopupMenu1, "MiCpfCnpj", QStringLiteral("CPF / CNPJ"), QKeySequence(Qt::Key_F4));
    PopupMenu1->addSeparator();
    MiInativarCliente = acao(this, PopupMenu1, "MiInativarCliente", QStringLiteral("Inativar cliente"));
    MiInativarCliente->setEnabled(false);

    // The menu opens anywhere in the dialog: the list and the filter box leave it to the dialog.
    setContextMenuPolicy(Qt::CustomContextMenu);
    EdtConsulta->setContextMenuPolicy(Qt::NoContextMenu);
    DBGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    // The state is worked out again as the menu opens, so "Inativar cliente" fits the row that is
    // current at that moment.
    connect(PopupMenu1, &QMenu::aboutToShow, this, zv::guardado(this, [this] { podeInativar(); }));

    connect(MiFechar, &QAction::triggered, this, &QWidget::close);
    const std::pair<QAction*, int> modos[] = {
        {MiCodigo, ModoCodigo}, {MiNome, ModoNome}, {MiTelefone, ModoTelefone}, {MiCpfCnpj, ModoCpfCnpj}};
    // A structured binding cannot be captured by name in C++17, hence the copy m = m; it also
    // gives each action its own mode after the loop ends.
    for (const auto& [a, m] : modos)
        connect(a, &QAction::triggered, this, zv::guardado(this, [this, m = m] { escolheModo(m); }));
    connect(MiInativarCliente, &QAction::triggered, this, zv::guardado(this, [this] { InativarCliente(); }));
    connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, [this] { EdtConsulta->setFocus(); });

    connect(AdoQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        // The statement has seven columns, 0 to 6. The document at 6 is hidden after every reset,
        // and the widths cover columns 0 to 4, so the city at 5 keeps the width the grid gives it.
        DBGrid1->setColumnHidden(ColunaCpf, true);
        const int larguras[] = {55, 220, 160, 45, 100};
        for (int i = 0; i < int(std::size(larguras)); ++i)
            DBGrid1->setColumnWidth(i, larguras[i]);
    });
    // This is tied to the selection model the grid has now. Giving the grid another model would
    // replace that object, and the command would no longer follow the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            zv::guardado(this, [this] { podeInativar(); }));

    // The opening choices come before the first search, which then lists with them once.
    const QSignalBlocker semBusca(EdtConsulta);
    if (!m_telefone.isEmpty()) {
        RGConsulta->setItemIndex(ModoTelefone);
        EdtConsulta->setText(m_telefone);
    }
    if (m_desabilitarAtivos) {
        RGAtvInatv->setItemIndex(1);
        // Locked as well as set, so the user cannot leave this choice while the dialog is open.
        RGAtvInatv->setEnabled(false);
    }
    if (!m_filtroInicial.isEmpty())
        EdtConsulta->setText(m_filtroInicial);
}

// Walks the table in its own order, so the result does not depend on how the set was filled. A set
// of customer, supplier and maker gives "F", "C": the maker's "F" is already there and is skipped.
QStringList TFormBuscaPessoa::letrasBusca(const TTiposPessoas& tipos)
{
    // Supplier and maker share "F".
    static const std::pair<TTipoPessoa, const char*> letras[] = {
        {tpCartao, "T"},      {tpFornecedor, "F"}, {tpFabricante, "F"}, {tpTransportador, "P"}, {tpFuncionario, "U"},
        {tpCliente, "C"},     {tpCredor, "D"},     {tpFilial, "I"},     {tpPaciente, "X"}};
    QStringList r;
    for (const auto& [tipo, letra] : letras)
        if (tipos.contem(tipo) && !r.contains(QLatin1String(letra)))
            r << QString::fromLatin1(letra);
    return r;
}

// Collects the SQL text first and the values beside it, because the values can be bound only after
// prepara. What the user types reaches the statement as a parameter, not as SQL text.
void TFormBuscaPessoa::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao)
{
    // One expression serves both the selected column and the F4 filter, so the two cannot drift
    // apart. It is NULL when Existir is neither 'F' nor 'J', and such a person matches no document
    // filter.
    static const QString documento = QStringLiteral("CASE WHEN P.Existir = 'F' THEN PF.dsCPF "
                                                    "WHEN P.Existir = 'J' THEN PJ.CGC END");
    // The phone join gives one row per phone, and DISTINCT folds them: a person with three phones
    // appears once because no phone column is selected. Adding one to the list would bring the
    // repeats back. The other left joins keep people without a phone or a document row.
    QString sql = QStringLiteral("SELECT DISTINCT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Nome\", "
                                 "E.nmLogradouro, E.nrNumero, E.dsBairro, E.dsCidade, %1 AS CPF "
                                 "FROM Pessoa P INNER JOIN Endereco E ON P.cdPessoa = E.cdEndereco "
                                 "LEFT JOIN Telefone T ON P.cdPessoa = T.cdPessoa "
                                 "LEFT JOIN P_Juridica PJ ON P.cdPessoa = PJ.cdPessoa "
                                 "LEFT JOIN P_Fisica PF ON P.cdPessoa = PF.cdPessoa WHERE 1 = 1 ")
                      .arg(documento);
    // No kind lists nobody.
    const QStringList letras = letrasBusca(m_tipos);
    // The number of marks must equal the number of letters bound under the name "ser" further
    // down; both come from letras.
    sql += letras.isEmpty() ? QStringLiteral("AND 1 = 0 ")
                            : QStringLiteral("AND P.Ser ") + zv::db::marcasIn(QStringLiteral("ser"), letras.size()) +
                                  QLatin1Char(' ');
    // Any other value adds no condition, so active and inactive people are listed together.
    if (situacao == 1)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    else if (situacao == 2)
        sql += QStringLiteral("AND P.dsAtivo = 'N' ");

    // At most one filter value exists per search. An empty nome means no filter was written, and
    // the end of the method then binds nothing for it.
    QString nome;
    QVariant valor;
    std::optional<zv::db::FiltroTexto> filtro;
    // Blanks alone count as no text, and the search lists everyone the kinds and the status allow.
    if (!texto.trimmed().isEmpty()) {
        switch (modo) {
        case ModoCodigo: {
            // A person code is an integer column: a text that is no number, or a number past the
            // code range (a CPF typed in code mode), names nobody, on both engines alike.
            bool numero = false;
            // toInt fails past 2147483647: a typed 12345678909 leaves numero false and the search
            // gets the condition that matches nothing.
            const int codigo = texto.trimmed().toInt(&numero);
            if (numero) {
                sql += QStringLiteral("AND P.cdPessoa = :cdPessoa ");
                nome = QStringLiteral("cdPessoa");
                valor = codigo;
            } else {
                sql += QStringLiteral("AND 1 = 0 ");
            }
            break;
        }
        // The name and the document begin with the text, a phone holds it anywhere (a "%" typed
        // is a wildcard, as in every search dialog); case and accents ignored (a CNPJ may hold
        // letters).
        case ModoNome:
            filtro = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("nmPessoa"), texto,
                                         zv::db::Busca::PadraoComecaCom);
            break;
        case ModoTelefone:
            filtro = zv::db::filtroTexto(QStringLiteral("T.nmTelefone"), QStringLiteral("nmTelefone"),
                                         QLatin1Char('%') + texto + QLatin1Char('%'), zv::db::Busca::Padrao);
            break;
        case ModoCpfCnpj: {
            // The number as stored, without the mask's points, bar and dash the user may type
            // ("123.456" finds 12345678909); a "%" typed stays a wildcard.
            QString numero = texto;
            numero.remove(QRegularExpression(QStringLiteral("[.\\-/\\s]")));
            filtro = zv::db::filtroTexto(documento, QStringLiteral("cpf"), numero, zv::db::Busca::PadraoComecaCom);
            break;
        }
        default:
            break;
        }
        // The three text modes share this step. The code mode fills nome and valor by itself and
        // leaves filtro empty.
        if (filtro) {
            sql += QStringLiteral("AND ") + filtro->sql + QLatin1Char(' ');
            nome = filtro->parametro;
            valor = filtro->valor;
        }
    }
    // The distinct rows (X) by name.
    consulta.prepara(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY zv_ordem(X.\"Nome\"), X.\"Código\""));
    consulta.paramLista(QStringLiteral("ser"), letras);
    if (!nome.isEmpty())
        consulta.param(nome, valor);
}

// Six titles for seven columns: the last one, the document, is hidden. The order must follow the
// SELECT list.
QStringList TFormBuscaPessoa::titulos() const
{
    return {QStringLiteral("Código"), QStringLiteral("Nome"),   QStringLiteral("Endereço"),
            QStringLiteral("Nº"),     QStringLiteral("Bairro"), QStringLiteral("Cidade")};
}

bool TFormBuscaPessoa::podeEscolher(int codigo)
{
    // A person another station deleted after the list was read is not handed back as a person of
    // code -1: the clerk is told, and the list shows what is stored.
    TPessoa p = TNEGPEssoa::getPessoa(codigo);
    if (p.codigo() > 0) {
        // Kept so that Escolhe can hand over the very record that was just checked, without a
        // second read.
        m_lida = std::move(p);
        return true;
    }
    return recusaExcluido(codigo, QStringLiteral("A pessoa %1 - %2 não está mais cadastrada"));
}

void TFormBuscaPessoa::Escolhe(int codigo)
{
    // The kept person is used only when its code is the one picked; otherwise the person is read
    // now. Clearing m_lida afterwards keeps it from serving a later pick.
    m_pessoa = m_lida && m_lida->codigo() == codigo ? *m_lida : TNEGPEssoa::getPessoa(codigo);
    m_lida.reset();
}

void TFormBuscaPessoa::showEvent(QShowEvent* e)
{
    TFormBusca::showEvent(e);
    // Puts the cursor after a preset phone or filter with nothing selected, so the next key adds
    // to the text instead of replacing it.
    EdtConsulta->end(false);
    raise();
    activateWindow();
}

// Runs on each row change and each opening of the menu, so the cheap tests come first: without a
// valid row or the permission, the person's role is not queried.
bool TFormBuscaPessoa::podeInativar()
{
    bool pode = false;
    const QModelIndex atual = DBGrid1->currentIndex();
    if (atual.isValid() && atual.row() < linhas() && VerificaPermissao(QStringLiteral("11"), QStringLiteral("A"), false) == QLatin1String("S")) {
        const int codigo = AdoQryConsulta->index(atual.row(), 0).data().toInt();
        // The role is read for the code instead of taken from the list, whose statement does not
        // select it. It must be exactly "C".
        pode = texto(ConsultasBusca::serDaPessoa(codigo)) == QLatin1String("C");
    }
    MiInativarCliente->setEnabled(pode);
    return pode;
}

void TFormBuscaPessoa::InativarCliente()
{
    // Checked once more at the moment of the command, since the row or the person's role may have
    // changed after the state was set.
    if (!podeInativar())
        return;
    // Code and name are taken from columns 0 and 1 of the statement before the question is asked,
    // so the question and the update concern the same person.
    const int linha = DBGrid1->currentIndex().row();
    const int codigo = AdoQryConsulta->index(linha, 0).data().toInt();
    const QString nome = AdoQryConsulta->index(linha, 1).data().toString().trimmed();
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja inativar o cliente %1?").arg(nome)))
        return;
    // The event row names who did it: the operator given, or else the logged-in user.
    TNEGPEssoa::inativarPessoaporCodigo(codigo, m_cdOperador >= 0 ? m_cdOperador : EstadoLogin().codigoUsuario());
    // The list is read again because the person's status has changed: under the active filter the
    // row now drops out.
    Pesquisa();
    EdtConsulta->setFocus();
}

#include "moc_FrmBuscaPessoa.cpp"
