#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the configuration screen shows of each configuration column: its control, caption, the
// section panel (and group inside it) that holds it, and the captions of a code column's items.
// The column's kind and its read and write rules are the row's own (session/ColunasConfiguracao.h).
namespace zv::admin::configuracao {

// The sections, by the node of the tree that raises them ("Histórico das Versões" raises no
// panel); PnlNDG has no node.
enum Secao {
    SAtualizacao = 0,
    SPrevenda,
    SOS,
    SRede,
    SMarpo,
    SConf1,
    SConf2,
    SContabilista,
    SEmpresa,
    SHistorico,
    SNotaManual,
    SNFCe,
    SNFe,
    SNFSe,
    SSPED,
    SDelivery,
    SDevolucao,
    SNDG,
    QuantidadeSecoes
};

struct SecaoTela {
    QString painel;  // component name of the panel (empty: the node raises none)
    QString legenda; // caption of the tree node
};
// In node order; the last one (PnlNDG) has no node.
const QList<SecaoTela>& secoes();
constexpr int NosArvore = 17;

enum class Controle {
    Automatico, // by the column's kind: check box, radio group ("rg…") or list, edit, memo
    ListaTexto, // a list whose chosen text is stored (filled from the database)
    Oculto,     // kept and saved, never shown
};

struct CampoTela {
    QString coluna;
    QString controle;
    QString legenda;
    Secao secao;
    QString grupo;      // group box inside the section; empty: none
    QStringList itens;  // captions of a code column's items (empty: its codes)
    Controle tipo = Controle::Automatico;
};

// Every configuration column the screen shows, in screen order.
const QList<CampoTela>& campos();
const CampoTela* campoDaColuna(const QString& coluna);

} // namespace zv::admin::configuracao
