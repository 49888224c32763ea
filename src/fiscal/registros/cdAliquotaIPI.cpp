/*
 * Lists and edits the IPI rates, a code with its percentages. Selecting a row runs from the query
 * through CarregaCampos, which keeps both the values read and the values shown in m_carregada. On
 * saving, ValidaCampos checks the boxes, linhaDaTela turns them into a row, and Salva hands that
 * row to the rules, together with m_carregada for a change. The base form supplies the list, the
 * status and the save and delete steps around these overrides.
 */
#include "fiscal/registros/cdAliquotaIPI.h"

#include "fiscal/registros/CdAliquota.h"
#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace RI = zv::fiscal::registros;

TFrmCdAliquotaIPI::TFrmCdAliquotaIPI(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdAliquotaIPI"));
    setWindowTitle(QStringLiteral("Cadastro de Alíquotas IPI"));
    PnlMdConsulta->hide();

    EdtCodigo = campoDados("EdtCodigo", 2, QStringLiteral("Código da alíquota"));
    limitaAColuna(EdtCodigo, QStringLiteral("AliquotasIPI"), QStringLiteral("dsCodTributacao"));
    EdtCodigo->setMinimumWidth(largura(EdtCodigo, 4));
    const QString tabela = QStringLiteral("AliquotasIPI");
    EdtAliquota = campoNumero("EdtAliquota", tabela, QStringLiteral("vlValor"), 2, QStringLiteral("Alíquota do IPI"));
    EdtReducao = campoNumero("EdtReducao", tabela, QStringLiteral("nrReducao"), 2);
    EdtAliquotaReduzida = campoNumero("EdtAliquotaReduzida", tabela, QStringLiteral("vlAliquotaReduzida"), 2);
    // The two reduction boxes are marked as well, although they are hidden below. NovoRegistro
    // fills them with 0,00, so a new record does not leave them empty.
    for (QLineEdit* e : {EdtCodigo, EdtAliquota, EdtReducao, EdtAliquotaReduzida})
        MarcaObrigatorio(e);
    auto* lblReducao = rotuloDados("LblReducao", QStringLiteral("Redução de IPI ( % )"), EdtReducao);
    auto* lblReduzida = rotuloDados("LblAliquotaReduzida", QStringLiteral("Alíquota Reduzida ( % )"), EdtAliquotaReduzida);
    // Hidden boxes still take part: they are loaded, checked and read back by linhaDaTela, so they
    // cannot simply be removed. The casts give labels and edits one common type for the list.
    for (QWidget* w : {static_cast<QWidget*>(lblReducao), static_cast<QWidget*>(lblReduzida),
                       static_cast<QWidget*>(EdtReducao), static_cast<QWidget*>(EdtAliquotaReduzida)})
        w->hide();

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Código Alíquota"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblAliquota", QStringLiteral("Alíquota ( % )"), EdtAliquota), 0, 1);
    g->addWidget(lblReducao, 0, 2);
    g->addWidget(lblReduzida, 0, 3);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtAliquota, 1, 1, Qt::AlignLeft);
    g->addWidget(EdtReducao, 1, 2, Qt::AlignLeft);
    g->addWidget(EdtAliquotaReduzida, 1, 3, Qt::AlignLeft);
    // The unused column 4 and row 2 take the spare space, which keeps the boxes together at the
    // top left.
    g->setColumnStretch(4, 1);
    g->setRowStretch(2, 1);

    // Each number is written back with two decimals.
    for (QLineEdit* e : {EdtAliquota, EdtReducao, EdtAliquotaReduzida})
        aoSair(e, [this, e] {
            // 12,5 becomes 12,50 on leaving the box. Text that cannot be read as a number is left
            // as typed, and ValidaCampos stops it later.
            if (auto n = numeroDoCampo(e, false))
                e->setText(RI::formataNumero(*n, 2));
        });

    // The titles follow the column order of the SELECT in MontaConsulta, hidden columns included,
    // so the two have to change together.
    defineCampoChave(QStringLiteral("dsCodTributacao"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Aliquota"), QStringLiteral("Reducao"),
                   QStringLiteral("Aliquota_Reduzida")});
    // Hidden from the grid only; CarregaCampos still reads both columns by name, so the query must
    // keep them.
    escondeColunas({QStringLiteral("nrReducao"), QStringLiteral("vlAliquotaReduzida")});
    definePermissao(QStringLiteral("108"));
    // The code is given once: a change keeps it.
    defineChave({EdtCodigo}, EdtCodigo, EdtAliquota);
    listaAoCriar(true);
    HabilitaCampos(false);
}

void TFrmCdAliquotaIPI::FormActivate()
{
    if (voltaParaLista())
        DBGrid1->setFocus();
}

void TFrmCdAliquotaIPI::TBSheetMdCadastroConsultaEnter()
{
    // The base handler runs first, so the focus set here is the one that remains.
    TFrmCdFiscal::TBSheetMdCadastroConsultaEnter();
    DBGrid1->setFocus();
}

// Ignores the filter field and text: the list shows the whole table, ordered by code.
void TFrmCdAliquotaIPI::MontaConsulta(zv::db::Consulta& consulta, int, const QString&)
{
    consulta.prepara(QStringLiteral("SELECT dsCodTributacao, vlValor, nrReducao, vlAliquotaReduzida FROM AliquotasIPI "
                                    "ORDER BY dsCodTributacao"));
}

void TFrmCdAliquotaIPI::CarregaCampos()
{
    const auto numero = [this](const char* coluna) {
        return RI::formataNumero(zv::Currency::paraQuatroCasas(valorAtual(QString::fromLatin1(coluna)).toDouble()), 2);
    };
    // lida keeps the numbers as the database gave them, before the boxes round them to two
    // decimals.
    RI::LinhaAliquota& lida = m_carregada.lida;
    lida.codigo = texto(valorAtual(QStringLiteral("dsCodTributacao")));
    lida.valor = valorAtual(QStringLiteral("vlValor")).toDouble();
    lida.reducao = valorAtual(QStringLiteral("nrReducao")).toDouble();
    lida.reduzida = valorAtual(QStringLiteral("vlAliquotaReduzida")).toDouble();
    EdtCodigo->setText(lida.codigo);
    EdtAliquota->setText(numero("vlValor"));
    EdtReducao->setText(numero("nrReducao"));
    EdtAliquotaReduzida->setText(numero("vlAliquotaReduzida"));
    // Has to come after the boxes are filled, since linhaDaTela reads them. Keeping the shown
    // values beside the stored ones lets a rounding on the screen be told apart from a change by
    // the user.
    m_carregada.mostrada = linhaDaTela();
}

void TFrmCdAliquotaIPI::NovoRegistro()
{
    // Drops the row loaded before, so none of its values can be taken for those of the new record.
    m_carregada = {};
    for (QLineEdit* e : {EdtAliquota, EdtReducao, EdtAliquotaReduzida})
        e->setText(QStringLiteral("0,00"));
    EdtCodigo->setFocus();
}

// Runs from local checks to the database: required boxes, readable numbers, ranges, then the
// duplicate code. The numbers must be readable before linhaDaTela converts them for the range
// check.
bool TFrmCdAliquotaIPI::ValidaCampos()
{
    if (Status == Novo && !CamposObrigatorios(TBSheetMdCadastroDados))
        return false;
    for (QLineEdit* e : {EdtAliquota, EdtReducao, EdtAliquotaReduzida})
        if (!numeroDoCampo(e))
            return false;
    // The flag true applies the IPI limits, so a rate of 120 is not refused for passing 100.
    // linhaDaTela sets no FCP rate, which leaves the reduction as the other box to point to.
    if (const auto recusa = RI::recusaAliquota(linhaDaTela(), true))
        return recusaCampo(recusa->campo == RI::CampoAliquota::Aliquota ? EdtAliquota : EdtReducao, recusa->mensagem, true);
    // Only a new record can bring in a code, because a change keeps the one it has.
    if (Status == Novo && RI::aliquotaIPIExiste(db(), EdtCodigo->text()))
        return recusaCampo(EdtCodigo, QStringLiteral("Alíquota já cadastrada! "));
    return true;
}

RI::LinhaAliquota TFrmCdAliquotaIPI::linhaDaTela() const
{
    RI::LinhaAliquota a;
    a.codigo = EdtCodigo->text();
    a.valor = numeroGravado(EdtAliquota);
    a.reducao = numeroGravado(EdtReducao);
    a.reduzida = numeroGravado(EdtAliquotaReduzida);
    return a;
}

QVariant TFrmCdAliquotaIPI::Salva()
{
    // Read once before the save, so the same answer chooses the write and the code returned
    // afterwards.
    const bool inclusao = Status == Novo;
    const RI::LinhaAliquota a = linhaDaTela();
    const bool gravou = gravaRegistro(
        inclusao, [&] { RI::incluiAliquotaIPI(a); },
        [&] {
            RI::alteraAliquotaIPI(m_carregada, a);
            return true;
        },
        textosGravacaoAliquota(QStringLiteral("TFrmCdAliquotaIPI.BtnMdSalvarClick")));
    // An invalid QVariant tells the caller that nothing was saved; otherwise the result is the
    // code of the saved row.
    return gravou ? QVariant(inclusao ? a.codigo : m_carregada.lida.codigo) : QVariant();
}

bool TFrmCdAliquotaIPI::Exclui()
{
    // Taken from the current list row before the question appears, so the delete and the refresh
    // work from a fixed code.
    const QString codigo = texto(valorAtual(QStringLiteral("dsCodTributacao")));
    const TextosExclusao textos = textosExclusaoAliquota();
    const auto fim = confirmaExclusao(textos.pergunta, [&] { return RI::excluiAliquotaIPI(codigo); });
    if (!fim)
        return false;
    // A refusal lists again where it is; a delete goes back to the list.
    if (*fim != RI::Exclusao::Excluido) {
        informaExclusao(*fim, textos);
        AtualizaConsulta();
        return false;
    }
    // Returns to the list before the message, so the user reads the outcome with the list already
    // in front.
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    informaExclusao(*fim, textos);
    return true;
}

#include "moc_cdAliquotaIPI.cpp"
