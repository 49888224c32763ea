#pragma once
#include "domain/posvenda/DAOChamado.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The save flow the two service-call registers share, free of widgets: the state of the call
// being edited, the rights of tag 823, the checks before a save, one transaction per save or
// delete through TDAOChamado with its event-log entry, the error log and the messages.
namespace zv::chamadostecnicos {

enum class EstadoChamado { Padrao, Novo, Alterar, Baixa };

// Where the registers differ.
struct VarianteChamado {
    QString classe;               // the form's class, named in the error log
    QString tipos;                // the kinds offered, in the kind box's order
    bool comEncerramento = false; // keeps the closing time (hrEncerramento)
    bool perguntaImprimir = false; // asks to print after an insert or change
    QString alteracaoOk;          // the message of a successful change
};
// The plain register: kinds "C", "P", "G"; asks to print after a save.
VarianteChamado variantePadrao();
// The register with e-mail: kinds "C", "P", "R" and the closing time.
VarianteChamado varianteEmail();

// Captions of the letters as the data page shows them: kind ("Corretiva", "Preventiva",
// "Garantia", "Remoto"), status ("Aberto", "Fechado", "Cancelado") and material exit ("Consumo",
// "Venda"). A caption that is no entry answers an empty letter.
QString legendaTipo(const QString& letra);
QString letraTipo(const QString& legenda);
QString legendaStatus(const QString& letra);
QString letraStatus(const QString& legenda);
QString legendaSaida(QChar letra);
QChar letraSaida(const QString& legenda);

// What a save or a delete came to. `Parado`: a check stopped it before anything was written (the
// register stays in its state); `Gravado`: committed; `Falhou`: rolled back, logged and told.
struct Resultado {
    enum Desfecho { Parado, Gravado, Falhou } desfecho = Parado;
    int cdChamado = 0;
    // The user answered Yes to printing the call just saved.
    bool imprimir = false;
    bool gravado() const { return desfecho == Gravado; }
};

class ModeloChamado {
public:
    explicit ModeloChamado(VarianteChamado variante);

    const VarianteChamado& variante() const { return m_variante; }
    EstadoChamado estado() const { return m_estado; }

    // Entering a state: the right of tag 823 in mode "N", "A" or "B" ("Acesso Negado!" on denial,
    // the state stays). A call closed or cancelled is not settled ("Este chamado já está fechado"
    // / "Este chamado já está cancelado"). True when the state was entered.
    bool iniciaNovo();
    bool iniciaAlteracao();
    bool iniciaBaixa(const QString& dsStatus);
    void cancela() { m_estado = EstadoChamado::Padrao; }
    // The call the register shows: as read (`lido`) and as its fields made it (`mostrado`, what a
    // save would write were nothing changed). A change or a settle writes what the user changed
    // since, and is refused when another station changed the same meanwhile.
    void carregou(const TLinhaChamado& lido, const TLinhaChamado& mostrado);
    // The rights of deleting ("E") and printing ("I"), with the permission check's message.
    static bool podeExcluir();
    static bool podeImprimir();

    // The text shown when the technician already has a call at that date and time.
    static QString mensagemConflito(const TConflitoChamado& c, const QString& nmTecnico);

    // Saves `c` in the current state. Insert: required data (kind, technician, customer,
    // requester), then the technician's clash, then the number taken in the transaction. Change:
    // the columns and materials the user changed since the call was shown. Settle: status "F", the
    // solution, the dates given, the times and the materials, only while the call is still open.
    // The event-log entry is written in the same transaction. A refused value
    // (TDAOChamado::verificaValores) stops the save with its message. After a save that was not
    // stopped the state is Padrao. A change or settle over a call another station changed or
    // deleted meanwhile throws zv::db::CopiaVencida (nothing written, the state Padrao again).
    Resultado salva(const TLinhaChamado& c, const QString& nmTecnico, const QSqlDatabase& db);

    // Asks "Confirma a exclusão deste Chamado?" and deletes the call with its materials (the right
    // is the caller's check, podeExcluir, before the question). A call already gone is said so.
    Resultado exclui(int cdChamado, const QSqlDatabase& db);

private:
    Resultado falha(const QString& metodo, const QString& aviso, const std::exception& erro);

    // The copy of the shown call for this save: throws when the register showed another one.
    const TLinhaChamado& copia(int cdChamado, bool mostrada) const;

    VarianteChamado m_variante;
    EstadoChamado m_estado = EstadoChamado::Padrao;
    std::optional<TLinhaChamado> m_lido;
    std::optional<TLinhaChamado> m_mostrado;
};

} // namespace zv::chamadostecnicos
