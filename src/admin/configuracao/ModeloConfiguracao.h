#pragma once
#include "admin/configuracao/CamposConfiguracao.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace zv::configuracao {
struct Coluna;
}

// The configuration screen's rules without widgets: what the fields hold (read from the screen by
// control name), how a left field is normalised, which fields show and take input, the checks of
// a save and the values the save writes.
namespace zv::admin::configuracao {

// The screen's fields as they stand, by control name: texts of edits, lists and memos, boxes,
// chosen items of radio groups and code lists. The logo is the picture to store (empty: none).
struct EstadoCampos {
    QHash<QString, QString> textos;
    QHash<QString, bool> marcadas;
    QHash<QString, int> itens;
    QByteArray logo;

    QString texto(const QString& controle) const { return textos.value(controle); }
    bool marcada(const QString& controle) const { return marcadas.value(controle); }
    int item(const QString& controle) const { return itens.value(controle, -1); }
};

// --- Normalising a field the user leaves ---

// Whether the field of that control is normalised when left.
bool normalizaAoSair(const QString& controle);
// Every control normalised when left.
QStringList controlesNormalizados();
// The text a field shows after the user leaves it. Throws zv::Erro ("'x' não é um valor numérico
// válido.") where a number is required and the text is none.
QString normalizado(const QString& controle, const QString& texto);

// --- Document counters ---

struct Contador {
    Secao secao;
    QString caixa;    // the box that unlocks the number
    QString legenda;
    QString edit;     // the next document's number
    int largura;      // digits the number shows
};
// In screen order.
const QList<Contador>& contadores();

// --- Fields that follow others ---

// A box that enables another while it is on; turning it off also turns the dependent off.
struct Dependencia {
    QString mestre;
    QString dependente;
};
const QList<Dependencia>& dependencias();

// The fields whose state follows others or the tax regime when editing starts: control → enabled.
QList<QPair<QString, bool>> habilitacaoAoEditar(const EstadoCampos& e, const QString& tpEmpresa);

// What the regime and the fiscal choices show.
struct Exibicao {
    QString legendaImpostos;              // caption of the federal taxes field (Label16)
    std::optional<bool> aliquotasSimples; // the Simples rates and their captions; none: as they are
};
// For the regime item chosen by a click, and for the regime stored (a loaded row).
Exibicao exibicaoAoClicar(int regime);
Exibicao exibicaoCarregada(int regime);
inline constexpr const char* CamposAliquotaSimples[] = {"edtBsCalcICMS", "Label10", "edtAliquotaIcmsSimples", "lblAliquotaIcmsSimples"};
// The stock quantity box is always in its section, so it can be found, and opens for the line of
// business item 3 ("Material Hospitalar") only: the save turns it off for any other line. The NF-e
// settings show for an electronic invoice (item 1); the NFS-e settings when the NFS-e is on (list
// item 0).
inline bool liberaQtdEstoque(int ramo) { return ramo == 3; }
inline constexpr const char* DicaQtdEstoque = "Somente para o ramo de atividade Material Hospitalar";
inline bool mostraConfNFe(int tipoNota) { return tipoNota == 1; }
inline bool mostraConfNFSe(int nfse) { return nfse == 0; }
// The invoice item choices of an invoice type: one fixed choice for the electronic one.
QStringList itensDaNota(bool eletronica);

// --- Checks of a save ---

struct Recusa {
    enum class Tipo { Obrigatorio, Informacao, Aviso };
    Tipo tipo;
    QString mensagem;  // empty for a required field: the screen names its caption
    QString controle;  // the field that takes the focus
    int secao = -1;    // the section to show first (-1: the one in view)
    bool seleciona = false;
};
// The first reason to refuse the save, none when it may go on: a required company field empty, a
// counter unlocked without a whole number, a next invoice number already used, a service charge
// without an existing service product.
std::optional<Recusa> confere(const QSqlDatabase& db, const EstadoCampos& e);
// Whether an invoice number is already taken: an NFC-e (model 65) or an issued invoice of `serie`.
bool numeroJaUsado(const QSqlDatabase& db, const QString& numero, const QString& serie, bool consumidor);

// --- Values ---

// The value a column gets from the fields; none when the column is left as stored (a code with
// no item chosen that keeps its value, an empty password edit).
std::optional<QVariant> valorDaColuna(const zv::configuracao::Coluna& c, const EstadoCampos& e);

// The accountant's fields: column, control, caption, width, digits only.
struct CampoContabilista {
    QString coluna;
    QString controle;
    QString legenda;
    int largura;
    bool digitos;           // digits only (CPF, CEP, phones)
    bool documento = false; // a CNPJ: digits and capital letters (the alphanumeric CNPJ)
};
const QList<CampoContabilista>& camposContabilista();

} // namespace zv::admin::configuracao
