/*
 * Edits the units of measure products are sold in. The abbreviation is the record's key, and the
 * SPED code is not typed but found from it in a fixed list built by the constructor. CarregaCampos
 * fills the boxes from the list's current row and keeps two snapshots, which Salva passes to
 * TDAOUnidade with the present content to write a change. Products refer to a unit by its
 * abbreviation, so both renaming and deleting first ask TDAOProduto whether it is in use.
 */
#include "people/parametros/CdUnidade.h"

#include "domain/classificacao/DAOUnidade.h"
#include "domain/produtos/DAOProduto.h"
#include "frame/forms/CampoColuna.h"
#include "people/parametros/CamposParametros.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>

using zv::db::Consulta;

std::unique_ptr<TFrmCdUnidade::TUnidade> TFrmCdUnidade::TUnidade::nova(int codigoSPED, const QString& unidade)
{
    auto u = std::make_unique<TUnidade>();
    u->codigoSPED = codigoSPED;
    u->unidade = unidade;
    return u;
}

// Besides the boxes and list settings, this fills m_unidadesSPED. CodigoSPED depends on that list,
// so it must be complete before a record is loaded or saved.
TFrmCdUnidade::TFrmCdUnidade(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdUnidade"));
    setWindowTitle(QStringLiteral("Cadastro de Unidade dos Produtos"));
    QWidget* d = TBSheetMdCadastroDados;

    edtUnidade = new QLineEdit(d);
    edtUnidade->setObjectName(QStringLiteral("edtUnidade"));
    limitaAColuna(edtUnidade, QStringLiteral("Unidade"), QStringLiteral("dsUnidade"));
    edtUnidade->setMaximumWidth(90);
    AplicaFiltro(edtUnidade, Filtro::BloqueiaBarra);
    // "³" and "²" are typed as digits (as "M2" and "M3" are registered).
    zv::cadastros::maiusculas(edtUnidade, [](QString t) {
        // Without the digits the SPED lookup would miss: "M3" is found as code 38, whereas "M³"
        // would end in the fallback 67. The bar is also taken out of the text itself, beside the
        // key filter set above.
        return t.replace(QChar(0x00B3), QLatin1Char('3')).replace(QChar(0x00B2), QLatin1Char('2')).remove(QLatin1Char('|'));
    });
    zv::cadastros::aparaAoSair(edtUnidade);
    edtDescricao = new QLineEdit(d);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    limitaAColuna(edtDescricao, QStringLiteral("Unidade"), QStringLiteral("dsDescricaoUnidade"));
    AplicaFiltro(edtDescricao, Filtro::BloqueiaBarra);
    zv::cadastros::maiusculas(edtDescricao, [](QString t) { return t.remove(QLatin1Char('|')); });
    zv::cadastros::aparaAoSair(edtDescricao);

    RGFracionado = new QGroupBox(QStringLiteral("Permitir vender produtos"), d);
    RGFracionado->setObjectName(QStringLiteral("RGFracionado"));
    RbFracionado = new QRadioButton(QStringLiteral("Fracionado"), RGFracionado);
    RbFracionado->setObjectName(QStringLiteral("RbFracionado"));
    RbInteiro = new QRadioButton(QStringLiteral("Inteiro"), RGFracionado);
    RbInteiro->setObjectName(QStringLiteral("RbInteiro"));
    // One option is checked from the start, so the pair is never without a choice.
    RbFracionado->setChecked(true);
    auto* opcoes = new QHBoxLayout(RGFracionado);
    opcoes->addWidget(RbFracionado);
    opcoes->addWidget(RbInteiro);
    opcoes->addStretch(1);

    auto* f = new QFormLayout(d);
    auto* lblUnidade = new QLabel(QStringLiteral("Unidade"), d);
    lblUnidade->setObjectName(QStringLiteral("LblUnidade"));
    lblUnidade->setBuddy(edtUnidade);
    auto* lblDescricao = new QLabel(QStringLiteral("Descrição"), d);
    lblDescricao->setObjectName(QStringLiteral("LblDescricao"));
    lblDescricao->setBuddy(edtDescricao);
    f->addRow(lblUnidade, edtUnidade);
    f->addRow(lblDescricao, edtDescricao);
    f->addRow(RGFracionado);
    setTabOrder(edtUnidade, edtDescricao);
    setTabOrder(edtDescricao, RbFracionado);

    // The fixed list of the SPED units; the position is the code.
    static const char* const sped[] = {
        "A",    "Ah",  "ASTM", "Bq",   "°C",  "CCD", "cg",   "cm",   "cm2",  "cm3",  "cN",   "cSt",  "DCI", "g",
        "Gbit", "GHz", "h",    "HP",   "HRC", "Hz",  "ISO",  "IV",   "kbit", "kcal", "kg",   "kgf",  "kHz", "kN",
        "kPa",  "kV",  "kVA",  "kvar", "kW",  "l",   "m",    "m-",   "m2",   "m3",   "mbar", "Mbit", "µCi", "mg",
        "MHz",  "min", "mm",   "mN",   "MPa", "MW",  "N",    "n°",   "nm",   "Nm",   "ns",   "o-",   "p-",  "pH",
        "s",    "t",   "UV",   "V",    "vol", "W",   "x°",   "%",    "pç",   "unid", "99"};
    // Incremented before use, so codes run from 1 ("A") to 67 ("99"). Inserting or removing an
    // entry in the middle shifts the code of every unit after it.
    int codigo = 0;
    for (const char* u : sped)
        m_unidadesSPED.push_back(TUnidade::nova(++codigo, QString::fromUtf8(u)));

    // No print options (there is no report of units).
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    // Position 1 selects the description in MontaConsulta; any other position selects the
    // abbreviation.
    CmbConsulta->addItems({QStringLiteral("Unidade"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(0);
    // The key is the abbreviation itself, with no number behind it. A rename thus changes the key,
    // which is why Salva works with both the previous and the new one.
    defineCampoChave(QStringLiteral("dsUnidade"));
    defineTitulos({QStringLiteral("Unidade"), QStringLiteral("Descrição")});
    definePermissao(QStringLiteral("257"));
    // The hidden columns come last: no stretching of the last one.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Applied again at each reset of the model. Only columns 0 and 1 are shown; fracionado, column
    // 2, is there for CarregaCampos.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, c >= 2);
    });
    HabilitaCampos(false);
}

// Searches the list in order with case folded on both sides and returns the first match: "KG"
// meets "kg" and gives 25, "M2" gives 37.
int TFrmCdUnidade::CodigoSPED(const QString& abreviatura) const
{
    // Only the letters a to z are folded: "PÇ" is not "pç".
    const auto dobra = [](const QString& t) {
        QString r = t;
        for (QChar& c : r)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        return r;
    };
    const QString procurada = dobra(abreviatura);
    for (const auto& u : m_unidadesSPED)
        if (dobra(u->unidade) == procurada)
            return u->codigoSPED;
    // The position of the last entry, "99", serves units the list does not have: "UN" ends here,
    // as does "PÇ". If the list grows or shrinks, this number has to follow it.
    return 67;
}

void TFrmCdUnidade::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Set before AtualizaConsulta, so that the first list is made with this text.
    edtConsulta->setText(QStringLiteral("%"));
    AtualizaConsulta();
    edtConsulta->setFocus();
}

void TFrmCdUnidade::FormActivate()
{
    voltaALista(QStringLiteral("%"));
}

void TFrmCdUnidade::MontaConsulta(Consulta& consulta, int campoFiltro, const QString& texto)
{
    // One column serves both the condition and the order, so the list is sorted by what is
    // searched. The abbreviation as second sort key settles the order of equal descriptions.
    const QString coluna = campoFiltro == 1 ? QStringLiteral("dsDescricaoUnidade") : QStringLiteral("dsUnidade");
    const auto filtro = zv::db::filtroTexto(coluna, QStringLiteral("p"), texto, zv::db::Busca::PadraoComecaCom);
    // Both markers are filled in a single arg call, so a percent sequence inside the filter's SQL
    // is not mistaken for the second marker.
    consulta.prepara(QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, fracionado FROM Unidade WHERE %1 "
                                    "ORDER BY zv_ordem(%2), dsUnidade").arg(filtro.sql, coluna));
    // Binding follows prepara, since the parameters belong to the statement prepared there.
    filtro.vincula(consulta);
}

// In the column fracionado, 1 selects "Inteiro", the opposite of what its name suggests; any other
// value, NULL included, selects "Fracionado". The boxes must all be set before the snapshot is
// taken from them.
void TFrmCdUnidade::CarregaCampos()
{
    edtUnidade->setText(valorAtual(QStringLiteral("dsUnidade")).toString());
    edtDescricao->setText(valorAtual(QStringLiteral("dsDescricaoUnidade")).toString());
    (valorAtual(QStringLiteral("fracionado")).toInt() == 1 ? RbInteiro : RbFracionado)->setChecked(true);
    // m_mostrada holds the trimmed texts of the boxes, m_lida the values as the list read them. A
    // description stored with trailing spaces therefore differs between the two, but not between
    // m_mostrada and an untouched box, so it does not count as the user's change.
    m_mostrada = unidadeDaTela();
    // The SPED number is not among the query's columns, so it is taken from the snapshot above,
    // where it was worked out from the abbreviation.
    m_lida = {valorAtual(QStringLiteral("dsUnidade")).toString(), valorAtual(QStringLiteral("dsDescricaoUnidade")).toString(),
              valorAtual(QStringLiteral("fracionado")).toInt(), m_mostrada.numero};
}

// Gives the record as it would be saved now. The SPED code is worked out again from the trimmed
// abbreviation on each call, so it follows a rename without a step of its own.
TDAOUnidade::TUnidadeEditada TFrmCdUnidade::unidadeDaTela() const
{
    const QString unidade = edtUnidade->text().trimmed();
    return {unidade, edtDescricao->text().trimmed(), fracionado(), CodigoSPED(unidade)};
}

// Salva and Exclui also call this after a failure, and so end on the list page too.
void TFrmCdUnidade::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
}

void TFrmCdUnidade::BtnMdImprimirClick()
{
    // There is no report of units: the button only checks the right.
    if (VerificaPermissao(QStringLiteral("257"), QStringLiteral("I")) == QLatin1String("N"))
        BtnMdCancelarClick();
}

// Works on trimmed texts, so spaces alone count as empty. The first failing rule stops the check
// and focuses its box; a unit "KG" described as "KG" is refused by the last one.
bool TFrmCdUnidade::ValidaCampos()
{
    const QString unidade = edtUnidade->text().trimmed();
    const QString descricao = edtDescricao->text().trimmed();
    if (unidade.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Digite uma unidade. Ex.: UN ou KG!"));
        edtUnidade->setFocus();
        return false;
    }
    if (descricao.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Digite uma descrição para a unidade!"));
        edtDescricao->setFocus();
        return false;
    }
    if (descricao == unidade) {
        zv::mensagens().avisa(QStringLiteral("Atenção! A descrição está igual à unidade! Elas tem que ser diferentes devido às "
                                             "legislações do SPED Fiscal"));
        edtDescricao->setFocus();
        return false;
    }
    return true;
}

// Returns the saved abbreviation, which is the list's key, or an empty QVariant when nothing was
// saved. Refusals the user can correct only move the focus and keep what was typed; failures in
// the database cancel the edit.
QVariant TFrmCdUnidade::Salva()
{
    const QString unidade = edtUnidade->text().trimmed();
    const QString descricao = edtDescricao->text().trimmed();
    const int codigoSped = CodigoSPED(unidade);

    if (Status == Novo) {
        // Looked up before the transaction is opened, so a known duplicate gets its own message
        // instead of the general insert error.
        if (TDAOUnidade::existe(db(), unidade)) {
            zv::mensagens().informa(QStringLiteral("Atenção! Unidade Já cadastrada com esse nome!"));
            edtUnidade->setFocus();
            return {};
        }
        try {
            zv::db::Transacao t(db());
            TDAOUnidade::Insere(t, unidade, descricao, fracionado(), codigoSped);
            t.confirma();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmCdUnidade.BtnMdSalvarClick"), zv::detalheDe(e));
            zv::mensagens().erro(QStringLiteral("Erro na inclusão!"));
            BtnMdCancelarClick();
            return {};
        }
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return unidade;
    }

    // The unit shown: the list's current row.
    const QString anterior = valorAtual(QStringLiteral("dsUnidade")).toString();
    try {
        zv::db::Transacao t(db());
        // Products keep the abbreviation they were registered with: one in use cannot be renamed.
        if (unidade != anterior && TDAOProduto::UnidadeEmUso(db(), anterior)) {
            // The transaction is ended before the message, so it does not stay open while the user
            // reads.
            t.desfaz();
            zv::mensagens().erro(QStringLiteral("Não é possível alterar a sigla desta unidade pois ela está vinculada a um ou mais "
                                                "produtos!"));
            edtUnidade->setFocus();
            return {};
        }
        // Units that differ only in case are one unit: another unit's abbreviation in another case
        // is refused as the key refuses the same one.
        if (const auto outra = TDAOUnidade::registrada(db(), unidade);
            outra && outra->trimmed() != unidade && outra->trimmed().compare(anterior.trimmed(), Qt::CaseInsensitive) != 0)
            throw zv::Erro(QStringLiteral("A unidade %1 já está cadastrada como %2.").arg(unidade, outra->trimmed()));
        // Only what the user changed is written, refused when another station changed or deleted it.
        TDAOUnidade::Altera(t, anterior, m_lida, m_mostrada, unidadeDaTela(),
                            QStringLiteral("a unidade %1 - %2").arg(anterior.trimmed(), m_lida.descricao.trimmed()));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Goes to the caller as it is, ahead of the general handler, which would cancel the edit
        // and show only the generic text.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdUnidade.BtnMdSalvarClick"), zv::detalheDe(e));
        BtnMdCancelarClick();
        zv::mensagens().erro(QStringLiteral("Não foi possivel Alterar! Tente novamente"));
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return unidade;
}

// Looks for products first, deletes in a transaction, and then lists again. Returns true only if
// this call removed the unit and the transaction was confirmed.
bool TFrmCdUnidade::Exclui()
{
    const QString unidade = edtUnidade->text();
    // Kept once because the same reason is given in two places: by the check before the delete and
    // by the handler for a unit that came into use since.
    const QString emUso = QStringLiteral("Não é possivel excluir essa unidade pois ela está vinculada a um ou mais produtos!");
    if (TDAOProduto::UnidadeEmUso(db(), unidade)) {
        zv::mensagens().erro(emUso);
        return false;
    }
    // havia starts as true so that an exception in the delete is not followed by the message about
    // a unit already deleted.
    bool excluida = false, havia = true;
    try {
        zv::db::Transacao t(db());
        havia = TDAOUnidade::Exclui(t, unidade);
        t.confirma();
        // Set after confirma: a failure there leaves it false, and no success is announced.
        excluida = havia;
    } catch (const zv::db::RegistroEmUso& e) {
        // Named meanwhile (another station's product since the look above): the reason, as above.
        zv::mensagens().erro(e.em(QStringLiteral("Produto")) ? emUso : zv::mensagemDe(e));
        // Leaves at once, with the list and the record still shown as they were.
        return false;
    } catch (const std::exception& e) {
        // Does not return: after the error message the list is read again below, as after a
        // finished delete.
        RegistraErro(QStringLiteral("TFrmCdUnidade.BtnMdExcluirClick"), zv::detalheDe(e));
        BtnMdCancelarClick();
        zv::mensagens().erro(QStringLiteral("Não foi possivel Excluir! Tente novamente"));
    }
    if (!havia)
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(
            QStringLiteral("a unidade %1 - %2").arg(unidade.trimmed(), edtDescricao->text().trimmed())));
    if (excluida)
        zv::mensagens().informa(QStringLiteral("Unidade excluída com sucesso!"));
    // The list is read again even if the unit was already gone or the delete failed, so it shows
    // what the table holds now.
    AtualizaConsulta();
    BtnMdPrimeiroClick();
    return excluida;
}

#include "moc_CdUnidade.cpp"
