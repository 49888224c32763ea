// The additional codes and the list grid's column order of the product screen.
#include "products/tela/CdProduto.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>

namespace {

const QString SecaoOrdemColunas = QStringLiteral("FrmCdProduto.dbGrid1");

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

void TFrmCdProduto::ligaOrdemColunas()
{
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

// --- Additional codes ---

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
