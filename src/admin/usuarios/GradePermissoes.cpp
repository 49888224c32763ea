/*
 * Builds a tabbed grid of check boxes from the permission catalogue and keeps the rights being
 * edited in m_estado, which is the source the boxes are drawn from. Loading, clearing and the bulk
 * buttons change m_estado first and then call sincroniza to repaint; a click travels the other
 * way, from the box through clicouTela or clicouColuna into m_estado. What the editor may change
 * is decided by pode, using the predicate last given to habilita. The result is read back with
 * direitos, which looks at m_estado and not at the boxes, so rights without a box survive.
 */
#include "admin/usuarios/GradePermissoes.h"

#include "frame/session/CatalogoPermissoes.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace zv::admin::usuarios {

namespace {

using CatalogoPermissoes::Marcacao;

// Runs parallel to Letras: index i names the same column in both, in the grid (column i + 1) and
// in Direito::colunas, so a change of order has to be made in all of them together.
const char* const Titulos[5] = {"Novo", "Alterar", "Excluir", "Imprimir", "Baixas"};

// The entry's offered column of a letter; nullptr when the entry does not offer it.
const CatalogoPermissoes::Coluna* colunaDe(const CatalogoPermissoes::Item& item, QChar letra)
{
    for (const auto& c : item.colunas)
        if (c.letra == letra)
            return &c;
    return nullptr;
}

} // namespace

TGradePermissoes::TGradePermissoes(QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("PageControl1"));
    LstPaginas = new QListWidget(this);
    LstPaginas->setObjectName(QStringLiteral("LstPaginas"));
    LstPaginas->setSpacing(3);
    m_pilha = new QStackedWidget(this);
    m_pilha->setObjectName(QStringLiteral("PilhaPaginas"));
    auto* lado = new QHBoxLayout(this);
    lado->setContentsMargins(0, 0, 0, 0);
    lado->addWidget(LstPaginas);
    lado->addWidget(m_pilha, 1);
    // List row and stack index must stay equal. The loop below appends one of each per page, and
    // the page methods rely on it by using m_pilha->indexOf as the list row.
    connect(LstPaginas, &QListWidget::currentRowChanged, m_pilha, &QStackedWidget::setCurrentIndex);
    const auto& paginas = CatalogoPermissoes::paginas();
    std::vector<QGridLayout*> grades;
    // Last group heading placed on each page, by page position. Entries without a group leave it
    // unchanged, so a group resumed after them gets no second heading.
    std::vector<QString> grupoAtual(paginas.size());
    for (const auto& p : paginas) {
        auto* rolagem = new QScrollArea(m_pilha);
        rolagem->setObjectName(p.componente);
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        auto* conteudo = new QWidget(rolagem);
        conteudo->setObjectName(p.componente + QStringLiteral("Conteudo"));
        auto* g = new QGridLayout(conteudo);
        g->setHorizontalSpacing(14);
        g->setVerticalSpacing(3);
        g->setColumnStretch(0, 1);
        for (int i = 0; i < 5; ++i) {
            auto* titulo = new QLabel(QString::fromLatin1(Titulos[i]), conteudo);
            titulo->setObjectName(QStringLiteral("LblColuna%1").arg(QLatin1Char(Letras[i])));
            QFont f = titulo->font();
            f.setBold(true);
            titulo->setFont(f);
            g->addWidget(titulo, 0, i + 1, Qt::AlignHCenter);
        }
        rolagem->setWidget(conteudo);
        m_pilha->addWidget(rolagem);
        LstPaginas->addItem(p.legenda);
        m_paginas.insert(p.componente, rolagem);
        grades.push_back(g);
    }

    for (const auto& item : CatalogoPermissoes::itens()) {
        // Hidden entries get a state too, though no box, so they can be loaded, bulk-set and
        // returned like the others.
        m_estado.insert(item.tag, {});
        if (item.oculto)
            continue;
        QGridLayout* g = grades[item.pagina];
        QWidget* conteudo = g->parentWidget();
        // The titles occupy row 0, so the first entry of a page starts at row 1; if it opens a
        // group, the heading takes row 1 and the entry row 2.
        int linha = g->rowCount();
        if (!item.grupo.isEmpty() && item.grupo != grupoAtual[item.pagina]) {
            grupoAtual[item.pagina] = item.grupo;
            auto* cabecalho = new QLabel(item.grupo, conteudo);
            QFont f = cabecalho->font();
            f.setBold(true);
            cabecalho->setFont(f);
            g->addWidget(cabecalho, linha++, 0);
        }
        auto* tela = new QCheckBox(item.legenda.trimmed(), conteudo);
        tela->setObjectName(QStringLiteral("CbPermissao%1").arg(item.tag));
        // A child entry inside a group is indented 24 + 12 = 36 pixels, a top-level one without a
        // group 0.
        const int recuo = (item.pai ? 24 : 0) + (item.grupo.isEmpty() ? 0 : 12);
        g->addWidget(tela, linha, 0);
        if (recuo)
            tela->setStyleSheet(QStringLiteral("QCheckBox { margin-left: %1px; }").arg(recuo));
        m_tela.insert(item.tag, tela);
        // The clicked signal is not emitted by setChecked, so the repainting in sincroniza never
        // comes back here as if the user had acted.
        connect(tela, &QCheckBox::clicked, this, [this, tag = item.tag](bool marcado) { clicouTela(tag, marcado); });
        std::array<QCheckBox*, 5> colunas{};
        for (int i = 0; i < 5; ++i) {
            // Only the columns the administrator ticks get a box.
            const auto* col = colunaDe(item, QLatin1Char(Letras[i]));
            if (!col || (col->marcacao != Marcacao::Marcavel && col->marcacao != Marcacao::ForaTotal))
                continue;
            auto* c = new QCheckBox(conteudo);
            c->setObjectName(QStringLiteral("CbPermissao%1%2").arg(item.tag).arg(QLatin1Char(Letras[i])));
            c->setToolTip(item.legenda.trimmed() + QStringLiteral(": ") + QString::fromLatin1(Titulos[i]));
            g->addWidget(c, linha, i + 1, Qt::AlignHCenter);
            connect(c, &QCheckBox::clicked, this, [this, tag = item.tag, i](bool marcado) { clicouColuna(tag, i, marcado); });
            colunas[i] = c;
        }
        // Filled for the same tags as m_tela, with nullptr where a column has no box; sincroniza
        // looks up one map by the keys of the other.
        m_colunas.insert(item.tag, colunas);
    }
    // The empty row after the last one absorbs the spare height, keeping the entries packed at the
    // top.
    for (QGridLayout* g : grades)
        g->setRowStretch(g->rowCount(), 1);
    LstPaginas->setFixedWidth(LstPaginas->sizeHintForColumn(0) + 2 * LstPaginas->frameWidth() + 16);
    LstPaginas->setCurrentRow(0);
    habilita(false);
}

QCheckBox* TGradePermissoes::caixaColuna(int tag, QChar letra) const
{
    const int i = indiceLetra(letra);
    const auto it = m_colunas.constFind(tag);
    // Gives nullptr for an unknown letter, a tag without a row, or a column that got no box.
    return i < 0 || it == m_colunas.constEnd() ? nullptr : (*it)[i];
}

QWidget* TGradePermissoes::pagina(const QString& componente) const { return m_paginas.value(componente); }

void TGradePermissoes::mostraPagina(const QString& componente, bool visivel)
{
    // Only the list entry is hidden. The page stays in the stack, so indexes do not shift and its
    // rights remain in the set.
    if (QWidget* p = pagina(componente))
        LstPaginas->item(m_pilha->indexOf(p))->setHidden(!visivel);
}

bool TGradePermissoes::paginaVisivel(const QString& componente) const
{
    QWidget* p = pagina(componente);
    return p && !LstPaginas->item(m_pilha->indexOf(p))->isHidden();
}

void TGradePermissoes::abrePagina(const QString& componente)
{
    QWidget* p = componente.isEmpty() ? m_pilha->widget(0) : pagina(componente);
    // Selecting the row is enough, as the list's signal switches the stack; an unknown name leaves
    // the current page.
    if (p)
        LstPaginas->setCurrentRow(m_pilha->indexOf(p));
}

QWidget* TGradePermissoes::paginaAtual() const { return m_pilha->currentWidget(); }

// An empty predicate means no restriction. Since habilita(false) also empties it, the bulk methods
// test m_habilitada before relying on this.
bool TGradePermissoes::pode(int tag, QChar letra) const { return !m_possui || m_possui(tag, letra); }

void TGradePermissoes::defineDireitos(const Direitos& direitos)
{
    // Clearing first matters because the loop overwrites only the tags present in the new set; the
    // previous user's other rights would otherwise remain.
    limpa();
    for (auto it = direitos.constBegin(); it != direitos.constEnd(); ++it)
        m_estado[it.key()] = {true, it.value()};
    sincroniza();
}

// A tag with its screen right off is left out together with its columns, even if some of them are
// still set in m_estado.
Direitos TGradePermissoes::direitos() const
{
    Direitos r;
    for (auto it = m_estado.constBegin(); it != m_estado.constEnd(); ++it)
        if (it->tela)
            r.insert(it.key(), it->direito);
    return r;
}

// Catalogue tags are reset in place and unknown ones erased; erase already yields the next
// position, hence the loop header without an increment.
void TGradePermissoes::limpa()
{
    // Tags the catalogue does not know leave with the user they came with.
    for (auto it = m_estado.begin(); it != m_estado.end();)
        it = CatalogoPermissoes::item(it.key()) ? (*it = {}, ++it) : m_estado.erase(it);
    sincroniza();
}

void TGradePermissoes::habilita(bool habilita, const Possui& possui)
{
    m_habilitada = habilita;
    m_possui = habilita ? possui : Possui();
    for (auto it = m_tela.constBegin(); it != m_tela.constEnd(); ++it)
        it.value()->setEnabled(habilita && pode(it.key(), QLatin1Char('V')));
    for (auto it = m_colunas.constBegin(); it != m_colunas.constEnd(); ++it)
        for (int i = 0; i < 5; ++i)
            if (QCheckBox* c = it.value()[i])
                c->setEnabled(habilita && pode(it.key(), QLatin1Char(Letras[i])));
}

void TGradePermissoes::sincroniza()
{
    for (auto it = m_tela.constBegin(); it != m_tela.constEnd(); ++it) {
        const Estado e = m_estado.value(it.key());
        const QSignalBlocker b(it.value());
        it.value()->setChecked(e.tela);
        for (int i = 0; i < 5; ++i)
            if (QCheckBox* c = m_colunas.value(it.key())[i]) {
                const QSignalBlocker bc(c);
                // Ticked only for what is granted ("X"): a value another program stored grants
                // nothing and shows so, kept as it is until the box is ticked or unticked here.
                c->setChecked(e.direito.concede(QLatin1Char(Letras[i])));
            }
    }
}

void TGradePermissoes::AcessoTotal()
{
    if (!m_habilitada)
        return;
    // Purely additive: columns marked ForaTotal and rights the editor lacks keep their present
    // value.
    for (const auto& item : CatalogoPermissoes::itens()) {
        Estado& e = m_estado[item.tag];
        if (item.emAcessoTotal && pode(item.tag, QLatin1Char('V')))
            e.tela = true;
        for (const auto& c : item.colunas) {
            if ((c.marcacao == Marcacao::Marcavel || c.marcacao == Marcacao::SoAcessoTotal) && pode(item.tag, c.letra))
                e.direito.colunas[indiceLetra(c.letra)] = QStringLiteral("X");
        }
    }
    sincroniza();
}

void TGradePermissoes::Nenhum()
{
    if (!m_habilitada)
        return;
    for (const auto& item : CatalogoPermissoes::itens()) {
        Estado& e = m_estado[item.tag];
        if (pode(item.tag, QLatin1Char('V')))
            e.tela = false;
        // Goes through all five letters, not just the offered columns, so stored values that have
        // no box are cleared as well. Tags outside the catalogue are not visited and stay in the
        // set.
        for (int i = 0; i < 5; ++i) {
            // The kept column is returned by direitos only while the screen right of 419 is on.
            if (item.tag == 419 && Letras[i] == 'I')
                continue;
            if (pode(item.tag, QLatin1Char(Letras[i])))
                e.direito.colunas[i].clear();
        }
    }
    sincroniza();
}

// Changes the state only, so the caller has to run sincroniza afterwards. Letters the editor does
// not hold keep their value.
void TGradePermissoes::desmarcaColunas(int tag, const char* letras)
{
    for (const char* l = letras; *l; ++l)
        if (pode(tag, QLatin1Char(*l)))
            m_estado[tag].direito.colunas[indiceLetra(QLatin1Char(*l))].clear();
}

void TGradePermissoes::clicouTela(int tag, bool marcado)
{
    // Columns are left alone here, so unticking and reticking a screen brings them back, except
    // those cleared by the rules below.
    m_estado[tag].tela = marcado;
    // Rules between entries: the discount above the limit needs the one up to the limit; the safe's
    // sub-rights lose their actions with the screen right.
    if (tag == 615 && marcado && pode(613, QLatin1Char('V')))
        m_estado[613].tela = true;
    if (tag == 613 && !marcado && pode(615, QLatin1Char('V')))
        m_estado[615].tela = false;
    if (tag == 833 && !marcado)
        desmarcaColunas(833, "I");
    if ((tag == 834 || tag == 835) && !marcado)
        desmarcaColunas(tag, "NI");
    // The rules may have altered other boxes: ticking 615 also turns on 613, and unticking 613
    // turns off 615.
    sincroniza();
}

void TGradePermissoes::clicouColuna(int tag, int coluna, bool marcado)
{
    // Replaces whatever value was stored. The clicked box already shows the new state, so no
    // repaint is needed, and the screen right is not turned on with it.
    m_estado[tag].direito.colunas[coluna] = marcado ? QStringLiteral("X") : QString();
}

} // namespace zv::admin::usuarios

#include "moc_GradePermissoes.cpp"
