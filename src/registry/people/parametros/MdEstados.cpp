/*
 * Lists, validates, inserts, changes and deletes rows of Municipio through TDAOEstado.
 * CarregaCampos fills the three boxes from the current row and keeps a copy in m_carregado;
 * ValidaCampos checks the state and the code prefix; Salva then inserts the boxes or, for a
 * change, passes the copy and the boxes together so that the two can be compared. Each write
 * shares a transaction with its event record, and the user is told of success only after that
 * transaction is confirmed.
 */
#include "people/parametros/MdEstados.h"

#include "domain/pessoas/DAOEstado.h"
#include "frame/forms/CampoColuna.h"
#include "people/parametros/CamposParametros.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>

using zv::db::Consulta;

TFrmMdEstados::TFrmMdEstados(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("FrmMdEstados"));
    setWindowTitle(QStringLiteral("Cadastro de Cidades"));
    QWidget* d = TBSheetMdCadastroDados;

    Editcdmunicipio = new QLineEdit(d);
    Editcdmunicipio->setObjectName(QStringLiteral("Editcdmunicipio"));
    // Seven is also the length ValidaCampos looks for before it compares the code with the state's
    // prefix, so the two must change together.
    limitaAColuna(Editcdmunicipio, QStringLiteral("Municipio"), QStringLiteral("cdMunicipio"), 7);
    Editcdmunicipio->setMaximumWidth(100);
    AplicaFiltro(Editcdmunicipio, Filtro::SoDigito);
    EditUF = new QLineEdit(d);
    EditUF->setObjectName(QStringLiteral("EditUF"));
    limitaAColuna(EditUF, QStringLiteral("Municipio"), QStringLiteral("dsUF"));
    EditUF->setMaximumWidth(50);
    EditUF->setToolTip(QStringLiteral("Sigla do estado ( no caso de município do exterior preencher com EX )"));
    zv::cadastros::maiusculas(EditUF);
    EditnmMunicipio = new QLineEdit(d);
    EditnmMunicipio->setObjectName(QStringLiteral("EditnmMunicipio"));
    limitaAColuna(EditnmMunicipio, QStringLiteral("Municipio"), QStringLiteral("dsMunicipio"));
    zv::cadastros::maiusculas(EditnmMunicipio);
    for (QLineEdit* e : {Editcdmunicipio, EditUF, EditnmMunicipio})
        MarcaObrigatorio(e);

    auto* f = new QFormLayout(d);
    const auto linha = [&](const char* nome, const QString& texto, QLineEdit* campo) {
        auto* l = new QLabel(texto, d);
        l->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(campo);
        f->addRow(l, campo);
    };
    linha("LblCodigo", QStringLiteral("Código IBGE do Município"), Editcdmunicipio);
    linha("LblUF", QStringLiteral("Estado ( sigla )"), EditUF);
    linha("LblMunicipio", QStringLiteral("Nome do Município"), EditnmMunicipio);
    setTabOrder(Editcdmunicipio, EditUF);
    setTabOrder(EditUF, EditnmMunicipio);

    // How many municipalities the list holds, beside the filter.
    LblListados = new QLabel(PnlMdConsulta);
    LblListados->setObjectName(QStringLiteral("LblMdConsulta"));
    if (auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout()))
        g->addWidget(LblListados, 1, 2);
    // The count follows the model's resets, so whatever runs the list query again also refreshes
    // the label without calling anything here.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { LblListados->setText(QStringLiteral("Listados -> ") + QString::number(ADOQryConsulta->rowCount())); });

    BtnMdImprimir->setVisible(false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // The position of each entry is the campoFiltro that MontaConsulta uses as an index into its
    // column array: 1 is the code, 2 the name, 3 the state. Reordering or inserting entries means
    // reordering that array too.
    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código IBGE"), QStringLiteral("Nome Município"), QStringLiteral("UF")});
    CmbConsulta->setCurrentIndex(0);
    defineCampoChave(QStringLiteral("cdMunicipio"));
    // The titles follow the order of the columns in MontaConsulta's SELECT: code, name, state.
    defineTitulos({QStringLiteral("Código IBGE"), QStringLiteral("Município"), QStringLiteral("UF")});
    definePermissao(QStringLiteral("118"));
    HabilitaCampos(false);
}

void TFrmMdEstados::FormCreate()
{
    // The base prepares the screen first; the list is then read once, before its page is brought
    // to the front and the search box takes the focus.
    TFrmCdParametro::FormCreate();
    AtualizaConsulta();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    edtConsulta->setFocus();
}

void TFrmMdEstados::FormActivate()
{
    // On the data page the focus is left alone, so coming back from another window does not pull
    // the user out of the box being typed in.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta)
        edtConsulta->setFocus(Qt::ActiveWindowFocusReason);
}

void TFrmMdEstados::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The code, the name or the state begins with the trimmed text.
    static const char* colunas[] = {nullptr, "cdMunicipio", "dsMunicipio", "dsUf"};
    // An index outside the array is brought into range: -1, which a combo box gives when nothing
    // is selected, becomes 0 and lists everything.
    const int i = std::clamp(campoFiltro, 0, 3);
    const auto filtro = zv::db::filtroTexto(QLatin1String(colunas[i > 0 ? i : 1]), QStringLiteral("pesquisa"), texto.trimmed(),
                                            zv::db::Busca::PadraoComecaCom);
    // The space after the condition keeps it apart from ORDER BY. The aliases NmMunicipio and UF
    // are the names CarregaCampos reads, so they must change in both places.
    consulta.prepara(QStringLiteral("SELECT cdMunicipio, dsMunicipio AS NmMunicipio, dsUf AS UF FROM Municipio %1ORDER BY cdMunicipio")
                         .arg(i > 0 ? QStringLiteral("WHERE ") + filtro.sql + QLatin1Char(' ') : QString()));
    // The value is bound only when the condition went into the SQL; without it there is no
    // placeholder to receive one.
    if (i > 0)
        filtro.vincula(consulta);
}

void TFrmMdEstados::CarregaCampos()
{
    Editcdmunicipio->setText(valorAtual(QStringLiteral("cdMunicipio")).toString());
    EditnmMunicipio->setText(valorAtual(QStringLiteral("NmMunicipio")).toString());
    EditUF->setText(valorAtual(QStringLiteral("UF")).toString());
    // Taken from the boxes after they are filled, not from the row, so that a box the user leaves
    // untouched compares equal in Salva even if its length limit altered the text on the way in.
    // It must stay the last step.
    m_carregado = municipioDaTela();
}

TDAOEstado::TMunicipio TFrmMdEstados::municipioDaTela() const
{
    return {Editcdmunicipio->text(), EditnmMunicipio->text(), EditUF->text()};
}

// Runs from the cheapest check to the most specific: the base's check, the state's registration,
// then the code's prefix. The first refusal ends it with the cursor in the box at fault.
bool TFrmMdEstados::ValidaCampos()
{
    if (!TFrmCdParametro::ValidaCampos())
        return false;
    // Gives back false so that a refusal can be reported and returned in a single statement.
    const auto recusa = [](QLineEdit* campo, const QString& texto) {
        zv::mensagens().avisa(texto);
        campo->selectAll();
        campo->setFocus();
        return false;
    };
    const QString uf = EditUF->text().trimmed().toUpper();
    // An invalid QVariant means the state is not registered. A registered state whose code is null
    // or zero passes here, and toInt() then gives 0, which turns off the prefix check below.
    const QVariant ibge = TDAOEstado::codigoIbge(db(), uf);
    if (!ibge.isValid())
        return recusa(EditUF, QStringLiteral("O estado \"%1\" não está cadastrado.\nInforme a sigla de um estado cadastrado "
                                             "(EX para município do exterior).")
                                  .arg(uf));
    // An IBGE municipality code begins with its state's two-digit code.
    const int codigoEstado = ibge.toInt();
    const QString codigo = Editcdmunicipio->text().trimmed();
    // With state code 35, 3550308 passes because its first two digits are 35, while 3304557 gives
    // 33 and is refused. The comparison is made only for a positive state code and a code of seven
    // characters.
    if (codigoEstado > 0 && codigo.size() == 7 && codigo.left(2).toInt() != codigoEstado)
        return recusa(Editcdmunicipio, QStringLiteral("O código IBGE %1 não é de um município de %2: "
                                                      "os códigos de %2 começam com %3.")
                                           .arg(codigo, uf, QString::number(codigoEstado)));
    return true;
}

// Gives the saved code on success and an invalid QVariant when nothing was saved; by then the user
// has been told why, except for a stale copy, which leaves as an exception.
QVariant TFrmMdEstados::Salva()
{
    const QString codigo = Editcdmunicipio->text();
    if (Status == Novo) {
        // Looked up before the transaction opens, so a repeated code leaves the typed record in
        // place with the code selected for correction, whereas a failed insert cancels the
        // editing.
        if (TDAOEstado::municipioExiste(db(), codigo)) {
            zv::mensagens().informa(QStringLiteral("Já existe um Município cadastrada com este código!"));
            Editcdmunicipio->selectAll();
            Editcdmunicipio->setFocus();
            return {};
        }
        try {
            // The row and its event stand or fall together: an exception from either one skips
            // confirma().
            zv::db::Transacao t(db());
            TDAOEstado::insereMunicipio(db(), codigo, EditnmMunicipio->text(), EditUF->text());
            GravaEvento(QStringLiteral("Inclusão de cidades: ") + codigo, QString(), QStringLiteral("7"));
            t.confirma();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmMdEstados.BtnMdSalvarClick"), zv::detalheDe(e));
            zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada"));
            BtnMdCancelarClick();
            return {};
        }
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return codigo;
    }

    try {
        zv::db::Transacao t(db());
        // Only what changed is written, refused when another station changed or deleted it; the
        // addresses of this municipality follow its new code.
        TDAOEstado::alteraMunicipio(db(), m_carregado, municipioDaTela(),
                                    QStringLiteral("o município %1 - %2").arg(m_carregado.codigo, m_carregado.nome.trimmed()));
        GravaEvento(QStringLiteral("Alteração de cidades: ") + codigo, QString(), QStringLiteral("7"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // This handler has to precede the general one, which would otherwise record the conflict
        // as an error and cancel the editing. Rethrown, it reaches the caller with its own
        // message.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmMdEstados.BtnMdSalvarClick"), zv::detalheDe(e));
        BtnMdCancelarClick();
        zv::mensagens().informa(QStringLiteral("Não é possivel Alterar!"));
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    // The code now in the box, not m_carregado.codigo, because a change may have rewritten it.
    return codigo;
}

// Looks for addresses that use the municipality, asks for confirmation, then deletes. Returns true
// only when the row was deleted and the transaction confirmed.
bool TFrmMdEstados::Exclui()
{
    const QString codigo = Editcdmunicipio->text().trimmed();
    if (TDAOEstado::municipioEmEndereco(db(), codigo)) {
        zv::mensagens().informa(QStringLiteral("Este Município não pode ser excluído porque existe um endereço com esse dado!"));
        LimpaCampos();
        return false;
    }
    // "No" is the default answer, so a stray Enter does not delete.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Município"), zv::Mensagens::Botao::Nao))
        return false;
    // Starts as true so that an exception is not also reported as a row already gone; it turns
    // false only when apagaMunicipio finds nothing to delete. In that case no event is written and
    // nothing is confirmed.
    bool excluido = false, havia = true;
    try {
        zv::db::Transacao t(db());
        havia = TDAOEstado::apagaMunicipio(db(), codigo);
        if (havia) {
            GravaEvento(QStringLiteral("Exclusão de cidades: ") + codigo, QString(), QStringLiteral("7"));
            t.confirma();
            excluido = true;
        }
    } catch (const zv::db::RegistroEmUso& e) {
        // Named after the look above (another station's address), or by another row.
        if (e.em(QStringLiteral("Endereco")))
            zv::mensagens().informa(QStringLiteral("Este Município não pode ser excluído porque existe um endereço com esse dado!"));
        else
            zv::mensagens().avisa(QStringLiteral("Você não pode excluir este Município!"));
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmMdEstados.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Você não pode excluir este Município!"));
    }
    if (!havia)
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(
            QStringLiteral("o município %1 - %2").arg(codigo, EditnmMunicipio->text().trimmed())));
    if (excluido)
        zv::mensagens().informa(QStringLiteral("Dado excluído com sucesso!"));
    // Reached after a deletion, a failure and a missing row alike, so the list shows what the
    // table holds now; the two early returns above skip it.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    Editcdmunicipio->setFocus();
    return excluido;
}

// Deletion failures keep the base's treatment; the others are shown here with this screen's own
// introduction before the error's message.
void TFrmMdEstados::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao) {
        TFrmMdCadastro::MostraFalha(exclusao, erro);
        return;
    }
    zv::mensagens().erro(QStringLiteral("Não foi possivel realizar a operação devido ") + zv::mensagemDe(erro));
}

#include "moc_MdEstados.cpp"
